#include "persons/ui/kbaUExtLookup.h"

#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxModal.h"
#include "framework/forms/TQxClassRegistry.h"
#include "persons/ui/kbaFmSearch.h"

#include <QRegularExpression>

#include <memory>

namespace Qx::Kba {

namespace {

const QString kOrderPlaceholder = QStringLiteral("##ORDERBY##");

// Where the clause after the last top-level ORDER BY begins, or -1. Words
// inside quotes or brackets (a sub-select's ordering, a column called
// SORDERNOTE, a literal) do not count.
qsizetype orderClauseStart(const QString& command)
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\s+"), QRegularExpression::CaseInsensitiveOption);
    qsizetype found = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (c == QLatin1Char('O') || c == QLatin1Char('o'))) {
            const QRegularExpressionMatch m = orderBy.match(command, i, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                found = m.capturedEnd();
                i = m.capturedEnd() - 1;
            }
        }
    }
    return found;
}

// Gives every column of the form's select a field description with its
// name, in select order. The list is opened once in the select's own order;
// showing the form opens it again in the order of the column searched.
void nameFields(TfmQxSearch& form)
{
    form.OpenList();
    TQxQueryCollection* list = form.GetDataSet();
    for (int i = 0; i < list->FieldCount(); ++i)
        form.GetFields(i)->SetFieldName(list->FieldName(i));
    // Closed, so that the list starts on its first row, not on this one's.
    list->Close();
}

} // namespace

QString KbaReplaceableOrder(const QString& command)
{
    const qsizetype start = orderClauseStart(command);
    if (start < 0)
        return command + QStringLiteral(" ORDER BY ") + kOrderPlaceholder;
    return command.left(start) + kOrderPlaceholder;
}

TExtraLookup::TExtraLookup(QObject* owner) : QObject(owner)
{
}

QVariant TExtraLookup::GetSelectedRowField(int index) const
{
    if (index < 0 || index >= m_rowValues.size())
        return QString();
    return m_rowValues.at(index);
}

void TExtraLookup::ExecLookup(QObject* owner, int startingField, const QStringList& captions, const QString& caption)
{
    if (!Connection || Command.isEmpty())
        return;
    m_caption = caption;
    InternalExecLookup(qobject_cast<QWidget*>(owner), startingField, captions);
}

void TExtraLookup::InternalExecLookup(QWidget* parent, int startingField, const QStringList& captions)
{
    if (!QxFindClass(SearchFormClass))
        return;
    std::unique_ptr<TfmQxSearch> form(TQxClassRegistry::Instance().CreateAs<TfmQxSearch>(SearchFormClass, parent));
    form->setWindowTitle(m_caption);
    form->resize(Width, form->height());
    form->SetDBConnection(Connection);
    if (!KeyField.isEmpty())
        form->SetKeyField(KeyField);
    QString command = Command;
    command.replace(QLatin1String("##WHERE##"), QLatin1String("1=1"));
    form->SetCommandText(command);
    form->SetCommandText(KbaReplaceableOrder(form->CommandText()));

    nameFields(*form);
    for (int i = 0; i < captions.size(); ++i) {
        TQxFieldItem* field = form->GetFields(i);
        const bool shown = !captions.at(i).isEmpty();
        field->SetTitle(captions.at(i));
        field->SetVisible(shown);
        field->SetIndexed(shown);
    }
    if (auto* kbaForm = qobject_cast<TfmKbaSearch*>(form.get())) {
        kbaForm->SetStartingText(m_searchText);
        kbaForm->StartingPosPerform(startingField);
        if (startingField >= 0 && startingField < captions.size() && !captions.at(startingField).isEmpty())
            kbaForm->SetSearchColumn(startingField);
    }
    form->SetEditForm(EditFormClass, EditCallback);
    if (OnShowSearchForm)
        OnShowSearchForm(form.get());

    m_result = form->ShowModal();
    m_rowValues.clear();
    if (m_result == mrOk) {
        TQxQueryCollection* list = form->GetDataSet();
        m_keyValue = form->GetKeyValue();
        for (int i = 0; i < list->FieldCount(); ++i)
            m_rowValues.append(list->FieldValue(i));
    } else {
        m_keyValue = QString();
    }
}

} // namespace Qx::Kba
