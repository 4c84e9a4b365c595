#include "addon/QxuUSelect.h"

#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace Qx::Qxu {

namespace {
int Flag(bool value)
{
    return value ? 1 : 0;
}
} // namespace

QxEnumValues QxuAnniScolasticiDwg(TQxSQLConnection* connection, int iDwgId)
{
    return LoadEnumValues(connection,
                          QStringLiteral("SELECT DISTINCT VAns.iAnsId, VAns.sAnsAnnoDesc FROM VAns_AnniScolast VAns"
                                         " LEFT OUTER JOIN VDow_DataOwner VDow ON ("
                                         "   (VDow.dStart_Dwg <= VAns.dAnsTarvoInizio) AND (VAns.dAnsTarvoFine <= VDow.dEnd_Dwg) OR"
                                         "   (VDow.dStart_Dwg <= VAns.dAnsTarvoInizio) AND (VDow.dEnd_Dwg IS NULL) )"
                                         " WHERE VDow.iDwgId = %1 ORDER BY VAns.iAnsValore")
                              .arg(iDwgId));
}

QxEnumValues QxuIstituti(TQxSQLConnection* connection, bool showAggregate, bool onlyAggregate)
{
    return LoadEnumValues(connection,
                          QStringLiteral("SELECT VDow.iDwgId, VDow.sDowSDesc FROM VDow_DataOwner VDow"
                                         " WHERE ((VDow.iDowId IS NOT NULL) OR %1 = 1) AND ((VDow.iDowId IS NULL) OR %2 = 0)"
                                         " ORDER BY VDow.sDowSDesc, VDow.dStart_Dwg")
                              .arg(Flag(showAggregate))
                              .arg(Flag(onlyAggregate)));
}

QVariant QxuValueTAns(TQxSQLConnection* connection, int iAnsId, const QString& column)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(column).hasMatch())
        throw EQxInternalError(QStringLiteral("Colonna dell'anno scolastico non valida: %1").arg(column));
    return QxScalar(connection, QStringLiteral("SELECT %1 FROM TAns_AnniScolast TAns WHERE TAns.iAnsId = :iAnsId").arg(column),
                    {{QStringLiteral("IANSID"), iAnsId}}, QStringLiteral("Lettura dell'anno scolastico non riuscita"));
}

void QxuFillCombo(QComboBox* combo, const QxEnumValues& values, int selectId)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const QxEnumValue& v : values)
        combo->addItem(v.text, v.id);
    combo->setCurrentIndex(combo->findData(selectId));
}

int QxuSelectedId(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

int QxuGlobalId(const QString& name)
{
    bool ok = false;
    const int id = xgvmGlobalVar().Value(name).toString().trimmed().toInt(&ok);
    return ok ? id : 0;
}

} // namespace Qx::Qxu
