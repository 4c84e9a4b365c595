#include "framework/forms/TQxDBLookupTrxEdit.h"

#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>

namespace Qx {

TQxDBLookupTrxEdit::TQxDBLookupTrxEdit(QWidget* parent) : TQxDBLookupEdit(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TQxDBLookupTrxEdit::AfterListOpened()
{
    if (completer()) {
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        completer()->setFilterMode(Qt::MatchContains);
        completer()->setCompletionMode(QCompleter::PopupCompletion);
    }
}

QVariant TQxDBLookupTrxEdit::Translate(const QString& text) const
{
    const TQxQueryCollection* list = ListDataSet();
    const QString t = text.trimmed();
    if (!list->Active() || t.isEmpty())
        return {};
    const int f = list->FieldIndex(ListField());
    const int k = list->FieldIndex(list->KeyFieldName());
    QVariant prefixKey;
    int prefixCount = 0;
    for (int r = 0; r < list->RecordCount(); ++r) {
        const QString v = list->ValueAt(r, f).toString();
        if (v.compare(t, Qt::CaseInsensitive) == 0)
            return list->ValueAt(r, k);
        if (v.startsWith(t, Qt::CaseInsensitive)) {
            ++prefixCount;
            prefixKey = list->ValueAt(r, k);
        }
    }
    return prefixCount == 1 ? prefixKey : QVariant();
}

bool TQxDBLookupTrxEdit::Commit()
{
    if (DataSource() && !Link().Editing())
        return true;
    const QString typed = lineEdit() ? lineEdit()->text() : currentText();
    if (typed.trimmed().isEmpty())
        return ShownKey().isNull() ? true : Choose(QVariant());
    const QVariant key = Translate(typed);
    if (key.isNull()) {
        ShowRefusal(QStringLiteral("\"%1\" non è presente nell'elenco.").arg(typed.trimmed()));
        return false;
    }
    if (key.toString() == ShownKey().toString()) {
        ShowField();
        return true;
    }
    return Choose(key);
}

void TQxDBLookupTrxEdit::focusOutEvent(QFocusEvent* event)
{
    TQxDBLookupEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    QxGuard([this] {
        if (!Commit())
            ShowField();
    });
}

} // namespace Qx
