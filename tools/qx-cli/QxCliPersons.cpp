// qx-cli cf encode / cf check / persons fill-fiscal-codes.

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/QxSaveFile.h"
#include "framework/QxSqlText.h"
#include "framework/QxUtils.h"
#include "framework/TQxTransaction.h"
#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDDB.h"
#include "personsupport/kbbUCodiceFiscale.h"
#include "tools/qx-cli/QxCliContext.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Qx {

namespace {

// A date and nothing else: Qt's ISO reading also takes a time after it.
QDate birthOption(QxCliContext& ctx)
{
    const QString text = ctx.Option(QStringLiteral("--birth"));
    return text.size() == 10 ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
}

QChar sexOption(QxCliContext& ctx)
{
    const QString s = ctx.Option(QStringLiteral("--sex")).trimmed();
    return s.size() == 1 ? s.at(0).toUpper() : QChar();
}

// The cadastral code of the place of that name valid at the date: an
// Italian municipality or a foreign state. The name is matched ignoring
// accents and case; one longer than any stored name is no place at all.
QString placeCode(QxCliContext& ctx, const QString& name, const QDate& date)
{
    constexpr int kPlaceNameWidth = 100; // TCOM_COMUNI.SCOMDESC, TSTA_STATI.SSTALDESC
    const QString typed = QxSearchText(name.trimmed());
    const auto none = [&] {
        return EQxError(QStringLiteral("Nessun luogo \"%1\" valido alla data %2.").arg(name, date.toString(QStringLiteral("dd/MM/yyyy"))));
    };
    if (typed.size() > kPlaceNameWidth)
        throw none();
    const QSqlRecord row = QxFirstRow(
        &ctx.Connect(),
        QStringLiteral("SELECT FIRST 1 SRPC.SSRPCCODCATA FROM TSRPC SRPC LEFT JOIN TCOM_COMUNI COM ON COM.ICOMID = "
                       "SRPC.ICOMID LEFT JOIN TSTA_STATI STA ON STA.ISTAID = SRPC.ISTAID WHERE SRPC.DDELETE IS NULL AND "
                       "SRPC.SSRPCCODCATA IS NOT NULL AND (%1 = :NOME OR (SRPC.ICOMID IS NULL AND %2 = :NOME)) AND "
                       "(SRPC.DSTART IS NULL OR SRPC.DSTART <= :DATA) AND (SRPC.DEND IS NULL OR SRPC.DEND >= :DATA) "
                       "ORDER BY SRPC.DSTART DESC")
            .arg(QxSearchCollated(QStringLiteral("COM.SCOMDESC")), QxSearchCollated(QStringLiteral("STA.SSTALDESC"))),
        {{QStringLiteral("NOME"), typed}, {QStringLiteral("DATA"), date}}, QStringLiteral("Ricerca del luogo non riuscita"));
    if (row.isEmpty())
        throw none();
    return row.value(0).toString();
}

int cfEncode(QxCliContext& ctx)
{
    const QString surname = ctx.Option(QStringLiteral("--surname"));
    const QString name = ctx.Option(QStringLiteral("--name"));
    const QDate birth = birthOption(ctx);
    QString code = ctx.Option(QStringLiteral("--place-code"));
    const QString place = ctx.Option(QStringLiteral("--place"));
    if (surname.isEmpty() || name.isEmpty() || ctx.Option(QStringLiteral("--sex")).isEmpty()
        || ctx.Option(QStringLiteral("--birth")).isEmpty() || code.isEmpty() == place.isEmpty()) {
        ctx.err << QStringLiteral("uso: qx-cli cf encode --surname S --name N --sex M|F --birth AAAA-MM-GG "
                                  "(--place-code CODICE | --place NOME)")
                << Qt::endl;
        return 2;
    }
    if (!birth.isValid()) {
        ctx.err << QStringLiteral("Data di nascita non valida: %1").arg(ctx.Option(QStringLiteral("--birth"))) << Qt::endl;
        return 1;
    }
    if (code.isEmpty())
        code = placeCode(ctx, place, birth);
    const TCfComputation cf = ComputeCodiceFiscale(surname, name, sexOption(ctx), birth, code);
    if (!cf.ok()) {
        ctx.err << cf.message() << Qt::endl;
        return 1;
    }
    ctx.out << cf.code << Qt::endl;
    return 0;
}

int cfCheck(QxCliContext& ctx)
{
    const QStringList dataOptions = {QStringLiteral("--surname"), QStringLiteral("--name"), QStringLiteral("--sex"),
                                     QStringLiteral("--birth"), QStringLiteral("--place-code")};
    int given = 0;
    for (const QString& o : dataOptions)
        given += ctx.Option(o).isEmpty() ? 0 : 1;
    if (ctx.args.isEmpty() || ctx.args.first().startsWith(QLatin1String("--")) || (given != 0 && given != dataOptions.size())) {
        ctx.err << QStringLiteral("uso: qx-cli cf check CODICE [--surname S --name N --sex M|F --birth AAAA-MM-GG "
                                  "--place-code CODICE]")
                << Qt::endl;
        return 2;
    }
    const QString code = ctx.args.first();
    QString reason;
    if (given == 0) {
        const TCfCheck check = ControlCodiceFiscale(code);
        reason = check.isValid() ? QString() : check.message;
    } else {
        const TCfMatch match = MatchCodiceFiscale(code, ctx.Option(QStringLiteral("--surname")), ctx.Option(QStringLiteral("--name")),
                                                  sexOption(ctx), birthOption(ctx), ctx.Option(QStringLiteral("--place-code")));
        reason = match.matches() ? QString() : match.message;
    }
    if (reason.isEmpty()) {
        ctx.out << QStringLiteral("valid") << Qt::endl;
        return 0;
    }
    ctx.out << QStringLiteral("invalid: ") << reason << Qt::endl;
    return 1;
}

int fillFiscalCodes(QxCliContext& ctx)
{
    TQxSQLConnection& c = ctx.Connect();
    TdmModAnaDB dm;
    dm.SetConnessione(&c);
    // Every live person once, those without a code only.
    TAnaFilter all;
    all.Categoria = afi_CAG_None;
    all.QuerySelect = QStringLiteral(
        "SELECT ANA.iAnaId, ANA.sAnaCognome, ANA.sAnaNome, ANA.dAnaNascita, ANA.sAnaCodFiscale, ANA.iSrpcID, SEX.sSexSDesc "
        "FROM TANA_ANAGRAFICHE ANA LEFT JOIN TSEX_SESSO SEX ON SEX.iSexId = ANA.iSexId WHERE (ANA.dDelete IS NULL)");
    all.QueryWhere = QStringLiteral(" AND (COALESCE(TRIM(ANA.sAnaCodFiscale), '') = '') ORDER BY ANA.iAnaId");
    dm.AnaFilterPush(all);
    dm.xqcAnaBase()->PacketRecords = -1;
    dm.xqcAnaBase()->Open();
    QStringList lines;
    const QString reportPath = ctx.Option(QStringLiteral("--report"));
    // The codes and the listing go together: the codes are committed only
    // once the listing is written whole.
    TQxTransaction tx(&c);
    if (!tx.StartTransaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione: nessun codice fiscale è stato salvato."));
    const int written = dm.CalcolaCodiceFiscaleGruppo(reportPath.isEmpty() ? nullptr : &lines, [&](int done, int total) {
        ctx.err << QStringLiteral("\r  codici fiscali: %1/%2").arg(done).arg(total) << Qt::flush;
    });
    ctx.err << Qt::endl;
    if (!reportPath.isEmpty()) {
        QByteArray text;
        for (const QString& line : lines)
            text += (line + QLatin1Char('\n')).toUtf8();
        QString error;
        if (!QxWriteWholeFile(reportPath, text, &error)) {
            tx.Rollback();
            throw EQxError(QStringLiteral("Impossibile scrivere il file %1: %2. I codici fiscali non sono stati salvati.")
                               .arg(reportPath, error));
        }
    }
    tx.Commit();
    ctx.out << QStringLiteral("Codici fiscali calcolati: %1 su %2 soggetti senza codice.")
                   .arg(written)
                   .arg(dm.xqcAnaBase()->RecordCount())
            << Qt::endl;
    return 0;
}

} // namespace

QList<QxCliCommand> QxCliPersonsCommands()
{
    return {
        {{QStringLiteral("cf"), QStringLiteral("encode")},
         QStringLiteral("cf encode --surname S --name N --sex M|F --birth AAAA-MM-GG (--place-code C | --place NOME)"), cfEncode},
        {{QStringLiteral("cf"), QStringLiteral("check")},
         QStringLiteral("cf check CODICE [--surname S --name N --sex M|F --birth D --place-code C]"), cfCheck},
        {{QStringLiteral("persons"), QStringLiteral("fill-fiscal-codes")},
         QStringLiteral("persons fill-fiscal-codes [--report FILE]   calcola i codici fiscali mancanti"), fillFiscalCodes},
    };
}

} // namespace Qx
