#include "classes/kbcFSearchSper.h"

#include "classes/kbcUQueryText.h"
#include "framework/QxDbUtils.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Qx::Kbc {

TfmKbcSearchSper::TfmKbcSearchSper(QWidget* parent) : TfmQxSearch(parent), m_types(new QComboBox)
{
    setObjectName(QStringLiteral("fmKbcSearchSper"));
    m_types->setObjectName(QStringLiteral("cbSchoolType"));
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Tipo scuola"));
    label->setBuddy(m_types);
    top->addWidget(label);
    top->addWidget(m_types, 1);
    ClientLayout()->insertLayout(0, top);
    for (const QxEnumValue& v : LoadEnumValues(qqoQxGlobConn(), kSelTipiScuola))
        m_types->addItem(v.text);
    GetDataSet()->PacketRecords = -1;
    connect(m_types, &QComboBox::activated, this, [this] { QxGuard([this] { SetSchoolTypeCod(m_types->currentText()); }); });
}

void TfmKbcSearchSper::SetSchoolTypeCod(const QString& code)
{
    if (code == m_code && !code.isEmpty())
        return;
    m_code = !code.isEmpty() ? code : GetDefaultSchoolType(qqoQxGlobConn(), xgvmGlobalVar().Value(QxGlobalName::DwgId).toInt());
    int index = m_types->findText(m_code);
    if (index < 0 && m_types->count() > 0) {
        index = 0;
        m_code = m_types->itemText(0);
    }
    m_types->setCurrentIndex(index);
    if (index >= 0)
        RefreshSperimentaz(m_code);
}

void TfmKbcSearchSper::RefreshSperimentaz(const QString& code)
{
    TQxQueryCollection* ds = GetDataSet();
    const bool open = ds->Active();
    ds->Close();
    ds->Params().ParamByName(QStringLiteral("sSpzTipoScuola")).SetValue(code);
    if (open)
        OpenList();
}

QString TfmKbcSearchSper::GetDefaultSchoolType(TQxSQLConnection* connection, int iDwgId)
{
    const QString site = QxScalar(connection, kSedeAttiva, {{QStringLiteral("IDWGID"), iDwgId}},
                                  QStringLiteral("Tipo di scuola dell'istituto"))
                             .toString();
    return site.mid(2, 2);
}

} // namespace Qx::Kbc
