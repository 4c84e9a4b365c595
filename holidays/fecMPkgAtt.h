#pragma once
// The holidays package's activation data module: the two functions it
// offers the host and the counting operations other modules call.

#include "holidays/qx_holidays_core_export.h"

#include <QDateTime>
#include <QObject>

#include <QDate>
#include <QString>
#include <QVariant>

namespace Qx {
class TQxSQLConnection;
class TQxAttForm;
class TQxQueryCollection;
}

namespace Qx::Fec {

class QX_HOLIDAYS_CORE_EXPORT TdmPkgAtt : public QObject {
    Q_OBJECT
public:
    explicit TdmPkgAtt(QObject* parent = nullptr);
    ~TdmPkgAtt() override;

    // The connection the counts run on; the global one when none is set.
    void SetConnessione(TQxSQLConnection* connection) { m_connection = connection; }
    TQxSQLConnection* Connessione() const;

    // Holidays from start to end inclusive; -1 when start is after end. The
    // last range asked is remembered (time of day included) and answered
    // again without reading the database.
    int ContaFestivi(const QDateTime& start, const QDateTime& end);
    // Days from start to end inclusive that are not holidays; -1 when start
    // is after end. Days are counted by calendar date.
    int ContaNonFestivi(const QDateTime& start, const QDateTime& end);
    // Forgets the remembered range (after the holiday table changed).
    void InvalidaConteggio();

    // The holiday table's data, used by its form with or without the
    // package's instance.
    //
    // The select and the insert, update and delete lists of one of the two
    // lists (1 recurring, 0 one-off); a saved holiday stays in its list and
    // a supplied (locked) one is neither changed nor deleted.
    static void PreparaFeste(TQxQueryCollection& list, int ricorrente);
    // The description of another stored holiday on the same day (for a
    // recurring one the same day and month); Null when there is none.
    static QVariant FestaStessaData(TQxSQLConnection* connection, const QDate& date, int ricorrente,
                                    const QVariant& exceptId);
    // A period entered at once: a one-off holiday for each day from start to
    // end that is not a holiday yet, each its own row, in one transaction.
    // Returns the holidays created; refuses a reversed or too long period
    // and an empty description (EQxError).
    static int InserisciPeriodo(TQxSQLConnection* connection, const QDate& start, const QDate& end,
                                const QString& descrizione);
    static constexpr int KMaxGiorniPeriodo = 366;

    TQxAttForm* xafFeste = nullptr;
    TQxAttForm* xafCalendar = nullptr;

private:
    TQxSQLConnection* m_connection = nullptr;
    QDateTime m_lastStart;
    QDateTime m_lastEnd;
    int m_lastCount = 0;
    bool m_hasLast = false;
};

// The package-wide instance (null outside the plug-in's life).
QX_HOLIDAYS_CORE_EXPORT TdmPkgAtt* dmPkgAtt();
QX_HOLIDAYS_CORE_EXPORT void SetDmPkgAtt(TdmPkgAtt* module);

// The package's load step: creates dmPkgAtt and registers the forms by
// name; the unload step undoes both.
QX_HOLIDAYS_CORE_EXPORT void FecPackageLoad();
QX_HOLIDAYS_CORE_EXPORT void FecPackageUnload();

} // namespace Qx::Fec
