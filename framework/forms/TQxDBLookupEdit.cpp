#include "framework/forms/TQxDBLookupEdit.h"

#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxColsIndex.h"
#include "framework/forms/TQxCollectionModel.h"
#include "framework/forms/TfmQxSearch.h"

#include <QKeyEvent>

namespace Qx {

TQxDBLookupEdit::TQxDBLookupEdit(QWidget* parent)
    : QComboBox(parent), m_list(std::make_unique<TQxQueryCollection>())
{
    m_list->setObjectName(QStringLiteral("xqcList"));
    m_list->ReadOnly = true;
    m_model = new TQxCollectionModel(m_list.get(), this);
    setModel(m_model);
    setPlaceholderText(QString());
    setToolTip(QStringLiteral("F8: ricerca; Canc: nessun valore"));
    connect(this, &QComboBox::activated, this, [this](int row) { QxGuard([&] { OnActivated(row); }); });
    connect(&Link(), &TQxFieldLink::DataChanged, this, &TQxDBLookupEdit::ShowField);
    connect(&Link(), &TQxFieldLink::EditingChanged, this, [this](bool, bool inserting) {
        QxGuard([&] { HandleEditingChanged(this, inserting); });
        ShowField();
    });
    setEnabled(ShouldEnable());
}

TQxDBLookupEdit::~TQxDBLookupEdit()
{
    m_model->SetCollection(nullptr);
}

void TQxDBLookupEdit::SetListCommandText(const QString& text)
{
    m_listCommand = text;
    m_list->Close();
}

void TQxDBLookupEdit::SetListField(const QString& field)
{
    m_listField = field;
    if (m_list->Active())
        setModelColumn(std::max(0, m_list->FieldIndex(field)));
}

void TQxDBLookupEdit::RefreshList()
{
    QString sql = m_listCommand;
    sql.replace(QLatin1String("##WHERE##"), QLatin1String("(1=1)"));
    m_list->SetCommandText(sql);
    m_list->PacketRecords = -1; // a list is read whole
    if (!m_keyField.isEmpty())
        m_list->KeyField = m_keyField;
    m_list->Open();
    setModelColumn(std::max(0, m_list->FieldIndex(m_listField)));
    AfterListOpened();
    ShowField();
}

void TQxDBLookupEdit::EnsureList()
{
    if (!m_list->Active() && !m_listCommand.isEmpty())
        RefreshList();
}

int TQxDBLookupEdit::RowOfKey(const QVariant& key) const
{
    if (key.isNull() || !m_list->Active())
        return -1;
    const int f = m_list->FieldIndex(m_list->KeyFieldName());
    for (int r = 0; r < m_list->RecordCount(); ++r)
        if (m_list->ValueAt(r, f).toString() == key.toString())
            return r;
    return -1;
}

QVariant TQxDBLookupEdit::ShownKey() const
{
    return DataSource() ? Link().FieldValue() : m_freeKey;
}

void TQxDBLookupEdit::ShowField()
{
    if (m_showing)
        return;
    m_showing = true;
    QxGuard([this] {
        if (DataSource() && !Link().HasField()) {
            setCurrentIndex(-1);
            return;
        }
        EnsureList();
        const int row = RowOfKey(ShownKey());
        setCurrentIndex(row);
        if (row >= 0 && m_list->State() == dsBrowse)
            m_list->SetRecNo(row);
    });
    m_showing = false;
}

int TQxDBLookupEdit::KeyValue() const
{
    const QVariant k = Value();
    return k.isNull() ? -1 : k.toInt();
}

void TQxDBLookupEdit::SetKeyValue(int key)
{
    SetValue(key < 0 ? QVariant() : QVariant(key));
}

QVariant TQxDBLookupEdit::Value() const
{
    const int row = currentIndex();
    if (row < 0 || !m_list->Active())
        return {};
    return m_list->ValueAt(row, m_list->FieldIndex(m_list->KeyFieldName()));
}

void TQxDBLookupEdit::SetValue(const QVariant& value)
{
    EnsureList();
    if (!DataSource())
        m_freeKey = value;
    else if (Link().Editing())
        Link().SetFieldValue(value);
    ShowField();
    emit ValueChanged(value);
    if (OnChangeFKValue)
        OnChangeFKValue(this);
}

bool TQxDBLookupEdit::Choose(const QVariant& key)
{
    const QVariant before = ShownKey();
    if (DataSource() && !Link().Editing()) {
        ShowField();
        return false;
    }
    // The handler reads the new choice through Value() / KeyValue().
    m_showing = true;
    setCurrentIndex(RowOfKey(key));
    m_showing = false;
    if (!RunValidate(this)) {
        ShowField();
        return false;
    }
    if (DataSource())
        Link().SetFieldValue(key);
    else
        m_freeKey = key;
    const int row = RowOfKey(key);
    if (row >= 0)
        m_list->SetRecNo(row);
    if (before.toString() != key.toString() || before.isNull() != key.isNull()) {
        emit ValueChanged(key);
        if (OnChangeFKValue)
            OnChangeFKValue(this);
    }
    return true;
}

void TQxDBLookupEdit::OnActivated(int row)
{
    if (m_showing)
        return;
    Choose(row < 0 ? QVariant() : m_list->ValueAt(row, m_list->FieldIndex(m_list->KeyFieldName())));
}

bool TQxDBLookupEdit::ShowSearchForm()
{
    if (!isEnabled())
        return false;
    EnsureList();
    std::unique_ptr<TfmQxSearch> form;
    if (QxFindClass(SearchForm))
        form.reset(TQxClassRegistry::Instance().CreateAs<TfmQxSearch>(SearchForm, window()));
    else
        form = std::make_unique<TfmQxSearch>(window());
    form->SetDBConnection(m_list->Connection());
    QString where = QStringLiteral("(1=1)");
    if (OnSetSearchQuery)
        OnSetSearchQuery(this, form.get(), where);
    QString sql = m_listCommand;
    sql.replace(QLatin1String("##WHERE##"), where);
    form->SetCommandText(QxReplaceOrderBy(sql, QStringLiteral("##ORDERBY##")));
    form->SetKeyField(m_list->KeyFieldName());
    form->GetDataSet()->Params() = m_list->Params();
    if (!SearchCaption.isEmpty())
        form->setWindowTitle(SearchCaption);
    if (OnShowSearchForm)
        OnShowSearchForm(this, form.get());
    if (form->FieldCount() == 0) {
        TQxFieldItem* f = form->GetFields(0);
        f->SetFieldName(ListSearchField());
        f->SetTitle(SearchCaption.isEmpty() ? QStringLiteral("Descrizione") : SearchCaption);
        f->SetIndexed(true);
        f->SetColWidth(300);
    }
    form->ReposCursor(Value());
    if (form->ShowModal() != mrOk)
        return false;
    const QVariant key = form->GetKeyValue();
    if (RowOfKey(key) < 0)
        RefreshList(); // a row added from the search form's manager
    return Choose(key);
}

void TQxDBLookupEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        QxGuard([this] { ShowSearchForm(); });
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        QxGuard([this] { Choose(QVariant()); });
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace Qx
