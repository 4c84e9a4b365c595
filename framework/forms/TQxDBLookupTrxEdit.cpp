#include "framework/forms/TQxDBLookupTrxEdit.h"

#include "framework/QxUtils.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxSearchCompleter.h"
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

// The list offers what contains the typed text, ignoring accents and case.
void TQxDBLookupTrxEdit::AfterListOpened()
{
    auto* search = qobject_cast<TQxSearchCompleter*>(completer());
    if (!search) {
        search = new TQxSearchCompleter(model(), modelColumn(), this);
        setCompleter(search);
    }
    search->setCompletionColumn(modelColumn());
    search->setFilterMode(Qt::MatchContains);
    search->setCompletionMode(QCompleter::PopupCompletion);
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
    const QString typed = QxSearchKey(t);
    for (int r = 0; r < list->RecordCount(); ++r) {
        const QString v = QxSearchKey(list->ValueAt(r, f).toString());
        if (v == typed)
            return list->ValueAt(r, k);
        if (v.startsWith(typed)) {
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
