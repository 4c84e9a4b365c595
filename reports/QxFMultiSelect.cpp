#include "reports/QxFMultiSelect.h"

#include "framework/QxMessages.h"
#include "framework/TQxBookmark.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxDBGrid.h"
#include "reports/QxRMultiSelect.h"

#include <QVBoxLayout>

#include <algorithm>

namespace Qx::Rpt {

TfmQxMultiSelect::TfmQxMultiSelect(QWidget* parent) : TfmQxOkCancDlg(parent)
{
    setObjectName(QStringLiteral("fmQxMultiSelect"));
    setWindowTitle(QStringLiteral("Selezione"));
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    m_collection = new TQxQueryCollection(this);
    m_collection->setObjectName(QStringLiteral("xqcMultiSelect"));
    m_collection->SetConnection(qqoQxGlobConn());
    m_collection->PacketRecords = 25;
    m_collection->ReadOnly = true;
    m_collection->AutoBuildSQL = true;
    m_frame = new TfrQxMultiSelect(paClient());
    m_frame->SetDataSet(m_collection);
    ClientLayout()->addWidget(m_frame);
    connect(m_frame, &TfrQxMultiSelect::ConfirmRequested, this, [this] { SetModalResult(mrOk); });
    resize(640, 480);
}

TfmQxMultiSelect::~TfmQxMultiSelect() = default;

void TfmQxMultiSelect::SetCommandText(const QString& text)
{
    m_commandText = text;
    m_frame->SetCommandText(text);
    m_collection->SetCommandText(text);
}

void TfmQxMultiSelect::SetXMLFilter(const QString& xml)
{
    m_frame->SetXMLFilter(xml);
}

QString TfmQxMultiSelect::GetXMLFilter() const
{
    return m_frame->XMLFilter();
}

void TfmQxMultiSelect::SetDataFileInitialDir(const QString& dir)
{
    m_frame->SetDataFileInitialDir(dir);
}

QString TfmQxMultiSelect::GetDataFileInitialDir() const
{
    return m_frame->DataFileInitialDir();
}

void TfmQxMultiSelect::showEvent(QShowEvent* event)
{
    TfmQxOkCancDlg::showEvent(event);
    if (!m_collection->Active())
        m_collection->Open();
    m_frame->grFrame()->setFocus();
}

void TfmQxMultiSelect::done(int r)
{
    if (r != QDialog::Accepted && m_frame->SearchActive()) {
        m_frame->RunSearch();
        return;
    }
    TfmQxOkCancDlg::done(r);
    if (!isVisible() || ModalResult() != 0)
        m_collection->Close();
}

bool TfmQxMultiSelect::CanClose()
{
    // Enter while typing a search in the grid searches.
    if (m_frame->SearchActive()) {
        m_frame->RunSearch();
        return false;
    }
    if (m_list) {
        m_list->Clear();
        m_list->SetKeyField(m_collection->FieldCount() > 0 ? m_collection->FieldName(0) : QString());
        QList<int> rows = m_frame->grFrame()->SelectedRows();
        std::sort(rows.begin(), rows.end());
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            if (m_collection->SetRecNo(*it))
                m_list->Push(m_collection->FieldValue(0).toInt());
    }
    m_commandText = m_collection->CommandText();
    return true;
}

void QxRptRegisterForms()
{
    if (!QxFindClass(QStringLiteral("TfmQxMultiSelect")))
        QxRegisterClass<TfmQxMultiSelect>(QStringLiteral("TfmQxMultiSelect"));
}

void QxRptUnregisterForms()
{
    QxUnregisterClass(QStringLiteral("TfmQxMultiSelect"));
}

} // namespace Qx::Rpt
