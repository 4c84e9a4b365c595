#include "framework/forms/TfmQxSearch.h"

#include "framework/QxMessages.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/QxModal.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxDBGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Qx {

TfmQxSearch::TfmQxSearch(QWidget* parent) : TfmQxOkCancDlg(parent), m_data(std::make_unique<TQxQueryCollection>())
{
    setObjectName(QStringLiteral("fmQxSearch"));
    setWindowTitle(QStringLiteral("Ricerca"));
    m_data->setObjectName(QStringLiteral("xqcSearch"));
    m_data->ReadOnly = true;
    m_data->PacketRecords = 50;
    m_source = new TQxDataSource(this);
    m_source->setObjectName(QStringLiteral("xdsSearch"));
    m_source->SetDataSet(m_data.get());

    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Cerca:"), paClient());
    m_edit = new QLineEdit(paClient());
    m_edit->setObjectName(QStringLiteral("edSearch"));
    m_edit->setClearButtonEnabled(true);
    label->setBuddy(m_edit);
    m_column = new QComboBox(paClient());
    m_column->setObjectName(QStringLiteral("cbSearchField"));
    m_column->setToolTip(QStringLiteral("Colonna su cui cercare"));
    m_manage = new QPushButton(QStringLiteral("&Gestione..."), paClient());
    m_manage->setObjectName(QStringLiteral("buManage"));
    m_manage->setVisible(false);
    bar->addWidget(label);
    bar->addWidget(m_edit, 1);
    bar->addWidget(m_column);
    bar->addWidget(m_manage);
    ClientLayout()->addLayout(bar);
    m_grid = new TQxDBGrid(paClient());
    m_grid->setObjectName(QStringLiteral("grSearch"));
    m_grid->SetDataSource(m_source);
    ClientLayout()->addWidget(m_grid, 1);
    resize(480, 360);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& t) { QxGuard([&] { Search(t); }); });
    connect(m_column, &QComboBox::activated, this, [this](int i) {
        QxGuard([&] { SetSearchColumn(m_column->itemData(i).toInt()); });
    });
    connect(m_grid, &TQxDBGrid::RowActivated, this, [this] { accept(); });
    connect(m_manage, &QPushButton::clicked, this, [this] { QxGuard([this] { OpenEditForm(); }); });
}

TfmQxSearch::~TfmQxSearch()
{
    m_grid->SetDataSource(nullptr);
    qDeleteAll(m_fields);
}

void TfmQxSearch::SetDBConnection(TQxSQLConnection* connection)
{
    m_data->SetConnection(connection);
}

void TfmQxSearch::SetCommandText(const QString& text)
{
    m_command = text;
}

void TfmQxSearch::SetKeyField(const QString& field)
{
    m_data->KeyField = field;
}

TQxQueryCollection* TfmQxSearch::GetDataSet() const
{
    return m_data.get();
}

TQxFieldItem* TfmQxSearch::GetFields(int i)
{
    while (m_fields.size() <= i)
        m_fields.append(new TQxFieldItem);
    return m_fields[i];
}

void TfmQxSearch::BuildColumns()
{
    m_grid->ClearColumns();
    m_column->clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        const TQxFieldItem* f = m_fields[i];
        if (f->FieldName().isEmpty() || !f->Visible())
            continue;
        m_grid->AddColumn(f->FieldName(), f->Title().isEmpty() ? f->FieldName() : f->Title(), f->ColWidth());
        if (f->Indexed())
            m_column->addItem(f->Title().isEmpty() ? f->FieldName() : f->Title(), i);
    }
    m_column->setVisible(m_column->count() > 1);
}

void TfmQxSearch::OpenList()
{
    if (m_searchColumn < 0)
        for (int i = 0; i < m_fields.size() && m_searchColumn < 0; ++i)
            if (m_fields[i]->Indexed() && m_fields[i]->Visible())
                m_searchColumn = i;
    BuildColumns();
    const int comboIndex = m_column->findData(m_searchColumn);
    if (comboIndex >= 0)
        m_column->setCurrentIndex(comboIndex);
    QString order = m_searchColumn >= 0 ? m_fields[m_searchColumn]->OrderByClause() : QString();
    if (order.isEmpty())
        order = QStringLiteral("1");
    QString sql = m_command;
    sql.replace(QLatin1String("##WHERE##"), QLatin1String("(1=1)"));
    sql.replace(QLatin1String("##ORDERBY##"), order);
    const QVariant key = m_data->Active() && m_data->RecNo() >= 0 ? m_data->FieldValue(m_data->KeyFieldName()) : m_startKey;
    m_data->SetCommandText(sql);
    m_data->Open();
    if (!key.isNull())
        m_data->Locate(m_data->KeyFieldName(), key);
}

void TfmQxSearch::SetSearchColumn(int i)
{
    if (i == m_searchColumn && m_data->Active())
        return;
    m_searchColumn = i;
    if (m_data->Active())
        OpenList();
    Search(m_edit->text());
}

bool TfmQxSearch::Search(const QString& text)
{
    if (!m_data->Active() || text.isEmpty() || m_searchColumn < 0)
        return false;
    QString field = m_fields[m_searchColumn]->FieldName();
    if (!m_data->HasField(field))
        return false;
    return m_data->Locate(field, text, loCaseInsensitive | loPartialKey);
}

QVariant TfmQxSearch::GetResultValue(const QString& field) const
{
    if (m_chosen.isNull() || !m_data->Active() || !m_data->HasField(field))
        return {};
    return m_data->FieldValue(field);
}

void TfmQxSearch::SetEditForm(const QString& className, TQxEditFormCallback callback)
{
    m_editClass = className;
    m_editCallback = std::move(callback);
    m_manage->setVisible(!className.isEmpty());
}

void TfmQxSearch::OpenEditForm()
{
    QWidget* form = QxCreateClass(m_editClass, this);
    form->setWindowFlag(Qt::Window, true);
    form->setWindowModality(Qt::WindowModal);
    if (m_editCallback)
        m_editCallback(form);
    if (auto* dlg = qobject_cast<QDialog*>(form))
        QxExecModal(*dlg);
    else
        form->show();
    if (auto* dlg = qobject_cast<QDialog*>(form)) {
        delete dlg;
        m_data->Refresh(); // the list may have changed
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
}

bool TfmQxSearch::CanClose()
{
    if (!m_data->Active() || m_data->RecNo() < 0 || m_data->IsEmpty()) {
        QxMessageDlg(QStringLiteral("Nessun elemento selezionato."), mtWarning, mbOk);
        return false;
    }
    m_chosen = m_data->FieldValue(m_data->KeyFieldName());
    return true;
}

int TfmQxSearch::ShowModal()
{
    m_chosen = QVariant();
    OpenList();
    m_edit->setFocus();
    return TfmQxOkCancDlg::ShowModal();
}

} // namespace Qx
