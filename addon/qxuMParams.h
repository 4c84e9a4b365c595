#pragma once
// The shared parameters: the current institute (QXUP_DwgId), school year
// (QXUP_AnsId), financial year (QXUP_AnfId) and the institute's financial
// year (QXUP_DwgAnfId), held as global values and read by every module.
//
// TdmQxuParams serves the parameter manager of the "Parametri" dialog: it
// gives the four parameters their drop-downs and keeps them chained, the
// institutes following the chosen school year (those valid at its start)
// and the institute's financial years following the chosen institute. The
// lookups of the modules are the free functions below; the aggregate of an
// institute is AggregateiDwgId (institute/QxAggregate.h), the one lookup of
// the suite.

#include "addon/qx_addon_export.h"
#include "framework/QxDbUtils.h"
#include "institute/QxAggregate.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Qx {
class TQxParamManager;
class TQxSQLConnection;
class TQxXMLParam;
}

namespace Qx::Qxu {

// The display value of a parameter's current value: the institute's short
// name, the school year's or financial year's number. Null for an empty
// name, a parameter without value or a value no longer in the database;
// an unknown name that has a value raises EQxException "Parametro %s non
// definito in QxUParams". Names in any letter case.
QX_ADDON_EXPORT QVariant GetQxuParamValue(const QString& name);

// The institutes valid at the start of a school year (their own validity
// and their organisation link's cover it): members, members and aggregates,
// or aggregates only, as in QxuIstituti.
QX_ADDON_EXPORT QxEnumValues QxuIstitutiAnno(TQxSQLConnection* connection, int iAnsId, bool showAggregate,
                                             bool onlyAggregate);
// The financial years of an institute (TDwgAnf ids).
QX_ADDON_EXPORT QxEnumValues QxuAnniFinanziariDwg(TQxSQLConnection* connection, int iDwgId);

// A choice of the four parameters (0: none chosen).
struct QX_ADDON_EXPORT QxuParamChoice {
    int dwgId = 0;
    int ansId = 0;
    int anfId = 0;
    int dwgAnfId = 0;
};
// What is wrong with a choice against the database as it is now (rows may
// have gone since the lists were read): an Italian message, empty when the
// choice may be stored. Institute and school year are required.
QX_ADDON_EXPORT QString QxuCheckParamChoice(TQxSQLConnection* connection, const QxuParamChoice& choice);

class QX_ADDON_EXPORT TdmQxuParams : public QObject {
    Q_OBJECT
public:
    // The parameter manager is created on managerParent, on the global
    // connection, with the four parameters.
    explicit TdmQxuParams(QWidget* managerParent, QObject* parent = nullptr);

    TQxParamManager* xpmQxuParams() const { return m_manager; }

    bool ShowAggregate() const { return m_showAggregate; }
    bool OnlyAggregate() const { return m_onlyAggregate; }
    void SetShowAggregate(bool value) { m_showAggregate = value; }
    void SetOnlyAggregate(bool value) { m_onlyAggregate = value; }

    // The drop-downs, once the manager created them (null before).
    QComboBox* cbIstituti() const { return m_dwg; }
    QComboBox* cbAnniScolastici() const { return m_ans; }
    QComboBox* cbAnniFinanziari() const { return m_anf; }
    QComboBox* cbAnniFinanziariDwg() const { return m_dwgAnf; }

    // What the drop-downs show now.
    QxuParamChoice Choice() const;

    // The institute list for the chosen school year; the previous choice
    // stays when it is still listed.
    void RebuildIstituti();
    // The financial-year list for the chosen institute, likewise.
    void RebuildAnniFinanziari();

private:
    void AfterCreateCtrl(QWidget* control, TQxXMLParam& param);
    void FillListParam(QWidget* control, TQxXMLParam& param, bool& doDefault);
    void ReadParam(QWidget* control, TQxXMLParam& param, bool& doDefault);
    void WriteParam(QWidget* control, TQxXMLParam& param, bool& doDefault);
    TQxSQLConnection* Connection() const;

    TQxParamManager* m_manager;
    bool m_showAggregate = false;
    bool m_onlyAggregate = false;
    QPointer<QComboBox> m_dwg;
    QPointer<QComboBox> m_ans;
    QPointer<QComboBox> m_anf;
    QPointer<QComboBox> m_dwgAnf;
};

} // namespace Qx::Qxu
