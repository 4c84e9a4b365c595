#include "addon/qxuMParams.h"

#include "addon/QxuUSelect.h"
#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/TQxParamManager.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace Qx::Qxu {

namespace {

int Flag(bool value)
{
    return value ? 1 : 0;
}

bool Is(const QString& name, QLatin1String parameter)
{
    return name.compare(parameter, Qt::CaseInsensitive) == 0;
}

bool Lists(const QxEnumValues& values, int id)
{
    return std::any_of(values.cbegin(), values.cend(), [id](const QxEnumValue& v) { return v.id == id; });
}

// Reloads a drop-down keeping its choice when the new list still has it.
// The lists chained to it hear of the change only when the choice did
// change: emptying the list on the way must not clear their choices.
void Reload(QComboBox* combo, const QxEnumValues& values)
{
    const int previous = combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const QxEnumValue& v : values)
            combo->addItem(v.text, v.id);
        combo->setCurrentIndex(combo->findData(previous));
    }
    const int now = combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
    if (now != previous)
        emit combo->currentIndexChanged(combo->currentIndex());
}

const QString kAnniScolastici =
    QStringLiteral("SELECT VAns.iAnsId, VAns.sAnsAnnoDesc FROM VAns_AnniScolast VAns ORDER BY VAns.iAnsValore");
const QString kAnniFinanziari = QStringLiteral("SELECT TAnf.iAnfId, CAST(TAnf.iAnfValore AS VARCHAR(4)) sAnfAnnoDesc"
                                               " FROM TAnf_AnniFinanz TAnf ORDER BY TAnf.iAnfValore");

QString IstitutiSelect(bool showAggregate)
{
    return QStringLiteral("SELECT DISTINCT VDow.iDwgId, VDow.sDowSDesc FROM VDow_DataOwner VDow"
                          " WHERE (VDow.iDowId IS NOT NULL) OR %1 = 1 ORDER BY VDow.sDowSDesc, VDow.dStart_Dwg")
        .arg(Flag(showAggregate));
}

QString AnniFinanziariDwgSelect(int iDwgId)
{
    return QStringLiteral("SELECT TDwgAnf.iDwgAnfId, CAST(TAnf.iAnfValore AS VARCHAR(4)) sAnfAnnoDesc FROM TDwgAnf"
                          " INNER JOIN TAnf_AnniFinanz TAnf ON (TDwgAnf.iAnfId = TAnf.iAnfId)"
                          " WHERE TDwgAnf.iDwgId = %1 ORDER BY TAnf.iAnfValore")
        .arg(iDwgId);
}

} // namespace

QVariant GetQxuParamValue(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString value = xgvmGlobalVar().Value(name).toString().trimmed();
    if (value.isEmpty())
        return {};
    QString sql;
    if (Is(name, QxGlobalName::DwgId))
        sql = QStringLiteral("SELECT sDowSDesc FROM VDow_DataOwner WHERE iDwgId = :ID");
    else if (Is(name, QxGlobalName::AnsId))
        sql = QStringLiteral("SELECT iAnsValore FROM TAns_AnniScolast WHERE iAnsId = :ID");
    else if (Is(name, QxGlobalName::AnfId))
        sql = QStringLiteral("SELECT iAnfValore FROM TAnf_AnniFinanz WHERE iAnfId = :ID");
    else if (Is(name, QxGlobalName::DwgAnfId))
        sql = QStringLiteral("SELECT TAnf.iAnfValore FROM TDwgAnf INNER JOIN TAnf_AnniFinanz TAnf"
                             " ON (TDwgAnf.iAnfId = TAnf.iAnfId) WHERE TDwgAnf.iDwgAnfId = :ID");
    else
        throw EQxException(QStringLiteral("Parametro %1 non definito in QxUParams").arg(name), TQxSeverity::Error);
    bool ok = false;
    const int id = value.toInt(&ok);
    if (!ok)
        return {}; // not an id: no row could match it
    return QxScalar(qqoQxGlobConn(), sql, {{QStringLiteral("ID"), id}}, QStringLiteral("Lettura del parametro %1 non riuscita").arg(name));
}

QxEnumValues QxuIstitutiAnno(TQxSQLConnection* connection, int iAnsId, bool showAggregate, bool onlyAggregate)
{
    return LoadEnumValues(
        connection,
        QStringLiteral(
            "SELECT VDow.iDwgId, VDow.sDowSDesc FROM VDow_DataOwner VDow INNER JOIN TANS_ANNISCOLAST TAns ON ("
            "  (( VDow.DSTART_DWG <= TAns.DANSTARVOINIZIO ) AND ( TAns.DANSTARVOINIZIO <= VDow.DEND_DWG )) OR "
            " (( VDow.DSTART_DWG <= TAns.DANSTARVOINIZIO ) AND ( VDow.DEND_DWG IS NULL )) ) AND ("
            "  (( VDow.DSTART_OTGDWG <= TAns.DANSTARVOINIZIO ) AND ( TAns.DANSTARVOINIZIO <= VDow.DEND_OTGDWG )) OR "
            " (( VDow.DSTART_OTGDWG <= TAns.DANSTARVOINIZIO ) AND ( VDow.DEND_OTGDWG IS NULL )) OR "
            " (( VDow.DSTART_OTGDWG IS NULL ) AND ( VDow.DEND_OTGDWG IS NULL )) )"
            " WHERE (TAns.iAnsId = %1)   AND ((VDow.iDowId IS NOT NULL) OR %2 = 1) AND ((VDow.iDowId IS NULL) OR %3 = 0)"
            " ORDER BY VDow.sDowSDesc, VDow.dStart_Dwg")
            .arg(iAnsId)
            .arg(Flag(showAggregate))
            .arg(Flag(onlyAggregate)));
}

QxEnumValues QxuAnniFinanziariDwg(TQxSQLConnection* connection, int iDwgId)
{
    return LoadEnumValues(connection, AnniFinanziariDwgSelect(iDwgId));
}

QString QxuCheckParamChoice(TQxSQLConnection* connection, const QxuParamChoice& choice)
{
    if (choice.ansId <= 0)
        return QStringLiteral("Scegliere l'anno scolastico.");
    const QVariant anno = QxuValueTAns(connection, choice.ansId, QStringLiteral("iAnsValore"));
    if (anno.isNull())
        return QStringLiteral("L'anno scolastico scelto non esiste più.");
    if (choice.dwgId <= 0)
        return QStringLiteral("Scegliere l'istituto.");
    if (!Lists(QxuIstitutiAnno(connection, choice.ansId, true, false), choice.dwgId))
        return QStringLiteral("L'istituto scelto non è valido nell'anno scolastico %1/%2.")
            .arg(anno.toInt())
            .arg(anno.toInt() + 1);
    if (choice.anfId > 0 && !Lists(LoadEnumValues(connection, kAnniFinanziari), choice.anfId))
        return QStringLiteral("L'anno finanziario scelto non esiste più.");
    if (choice.dwgAnfId > 0 && !Lists(QxuAnniFinanziariDwg(connection, choice.dwgId), choice.dwgAnfId))
        return QStringLiteral("L'anno finanziario scelto non è tra quelli dell'istituto.");
    return {};
}

TdmQxuParams::TdmQxuParams(QWidget* managerParent, QObject* parent)
    : QObject(parent), m_manager(new TQxParamManager(managerParent))
{
    setObjectName(QStringLiteral("dmQxuParams"));
    m_manager->setObjectName(QStringLiteral("xpmQxuParams"));
    m_manager->SetDBConnection(qqoQxGlobConn());
    m_manager->ApplCodeList = {QStringLiteral("QX=")};
    // The institute comes before the school year, so that reading the year
    // finds the institute's drop-down to rebuild.
    m_manager->AddParam(QxGlobalName::DwgId, QStringLiteral("&Istituto"), IstitutiSelect(false));
    m_manager->AddParam(QxGlobalName::AnsId, QStringLiteral("Anno &scolastico"), kAnniScolastici);
    m_manager->AddParam(QxGlobalName::AnfId, QStringLiteral("Anno &finanziario"), kAnniFinanziari);
    m_manager->AddParam(QxGlobalName::DwgAnfId, QStringLiteral("Anno finanziario &dell'istituto"), AnniFinanziariDwgSelect(0));
    m_manager->AfterCreateCtrl = [this](QWidget* c, TQxXMLParam& p) { AfterCreateCtrl(c, p); };
    m_manager->OnFillListParam = [this](QWidget* c, TQxXMLParam& p, bool& d) { FillListParam(c, p, d); };
    m_manager->OnReadParam = [this](QWidget* c, TQxXMLParam& p, bool& d) { ReadParam(c, p, d); };
    m_manager->OnWriteParam = [this](QWidget* c, TQxXMLParam& p, bool& d) { WriteParam(c, p, d); };
}

TQxSQLConnection* TdmQxuParams::Connection() const
{
    return qqoQxGlobConn();
}

QxuParamChoice TdmQxuParams::Choice() const
{
    const auto id = [](const QComboBox* combo) { return combo ? QxuSelectedId(combo) : 0; };
    return {id(m_dwg), id(m_ans), id(m_anf), id(m_dwgAnf)};
}

void TdmQxuParams::AfterCreateCtrl(QWidget* control, TQxXMLParam& param)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo)
        return;
    if (Is(param.Name(), QxGlobalName::DwgId)) {
        combo->setFixedWidth(230);
        m_dwg = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RebuildAnniFinanziari(); });
    } else if (Is(param.Name(), QxGlobalName::AnsId)) {
        m_ans = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RebuildIstituti(); });
    } else if (Is(param.Name(), QxGlobalName::AnfId)) {
        m_anf = combo;
    } else if (Is(param.Name(), QxGlobalName::DwgAnfId)) {
        m_dwgAnf = combo;
    }
}

void TdmQxuParams::FillListParam(QWidget* control, TQxXMLParam& param, bool& doDefault)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo)
        return;
    const QString name = param.Name();
    QxEnumValues values;
    if (Is(name, QxGlobalName::DwgId))
        values = LoadEnumValues(Connection(), IstitutiSelect(m_showAggregate));
    else if (Is(name, QxGlobalName::AnsId))
        values = LoadEnumValues(Connection(), kAnniScolastici);
    else if (Is(name, QxGlobalName::AnfId))
        values = LoadEnumValues(Connection(), kAnniFinanziari);
    else if (Is(name, QxGlobalName::DwgAnfId)) {
        const int dwg = QxuGlobalId(QxGlobalName::DwgId);
        if (!xgvmGlobalVar().Value(QxGlobalName::DwgId).toString().trimmed().isEmpty())
            values = QxuAnniFinanziariDwg(Connection(), dwg);
    } else
        return;
    doDefault = false;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const QxEnumValue& v : values)
        combo->addItem(v.text, v.id);
    combo->setCurrentIndex(-1);
}

void TdmQxuParams::ReadParam(QWidget* control, TQxXMLParam& param, bool& doDefault)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    const QString name = param.Name();
    const bool ours = Is(name, QxGlobalName::DwgId) || Is(name, QxGlobalName::AnsId) || Is(name, QxGlobalName::AnfId)
                      || Is(name, QxGlobalName::DwgAnfId);
    if (!combo || !ours)
        return;
    doDefault = false;
    if (!param.Value().trimmed().isEmpty()) {
        bool ok = false;
        const int id = param.Value().trimmed().toInt(&ok);
        combo->setCurrentIndex(ok ? combo->findData(id) : -1);
    }
    if (Is(name, QxGlobalName::AnsId))
        RebuildIstituti();
}

void TdmQxuParams::WriteParam(QWidget* control, TQxXMLParam& param, bool& doDefault)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    const QString name = param.Name();
    if (!combo
        || !(Is(name, QxGlobalName::DwgId) || Is(name, QxGlobalName::AnsId) || Is(name, QxGlobalName::AnfId)
             || Is(name, QxGlobalName::DwgAnfId)))
        return;
    doDefault = false;
    param.SetValue(QString::number(QxuSelectedId(combo)));
}

void TdmQxuParams::RebuildIstituti()
{
    if (!m_dwg)
        return;
    const int year = m_ans && m_ans->currentIndex() >= 0 ? QxuSelectedId(m_ans) : -1;
    Reload(m_dwg, QxuIstitutiAnno(Connection(), year, m_showAggregate, m_onlyAggregate));
}

void TdmQxuParams::RebuildAnniFinanziari()
{
    if (!m_dwgAnf)
        return;
    const int dwg = m_dwg && m_dwg->currentIndex() >= 0 ? QxuSelectedId(m_dwg) : -1;
    Reload(m_dwgAnf, QxuAnniFinanziariDwg(Connection(), dwg));
}

} // namespace Qx::Qxu
