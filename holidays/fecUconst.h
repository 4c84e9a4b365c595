#pragma once
// Date constants of the holiday calendar: recurring holidays are stored in
// the year 2001, so only their day and month count.

#include <QDate>
#include <QString>

namespace Qx::Fec {

inline const QDate K_DATE_1GEN2001{2001, 1, 1};
inline const QDate K_DATE_31DIC2001{2001, 12, 31};

inline QString KFecDataRicorrente()
{
    return QStringLiteral("La data deve essere compresa tra il 01/01/2001 e il 31/12/2001");
}

inline QString KFecFestaBloccata()
{
    return QStringLiteral("Le festività nazionali fornite con il programma non si possono modificare né eliminare.");
}

} // namespace Qx::Fec
