#include "sessions/kbfUDemo.h"

#include "framework/QxDbUtils.h"
#include "framework/TQxSQLConnection.h"
#include "sessions/kbfUClsMatCmp.h"
#include "sessions/kbfUClsSes.h"

namespace Qx::Kbf {

namespace {

int insertNamed(TQxSQLConnection* c, const QString& table, const QString& sql, const QxParams& params)
{
    QxParams values = params;
    const int key = QxDrawKey(c, table);
    values.insert(QStringLiteral("ID"), key);
    QxRunOnce(c, sql, values, QStringLiteral("Dati di prova delle sessioni non inseriti"));
    return key;
}

} // namespace

TKbfDemoDone KbfFillDemoSessions(TQxSQLConnection& connection, int iDwgId, int iAnsId)
{
    TQxSQLConnection* c = &connection;
    TKbfDemoDone done;
    QVector<int> components;
    int order = 1;
    for (const char* name : {"SCRITTO", "ORALE", "PRATICO"}) {
        const int cmp = insertNamed(c, QStringLiteral("TCMP_COMPONENTI"),
                                    QStringLiteral("INSERT INTO TCmp_Componenti (iCmpId, sCmpLDesc, sCmpSDesc, iCmpPeso, iLocked)"
                                                   " VALUES (:ID, :NAME, :SHORT, 1, 0)"),
                                    {{QStringLiteral("NAME"), QString::fromLatin1(name)},
                                     {QStringLiteral("SHORT"), QString::fromLatin1(name).left(1)}});
        components.append(insertNamed(c, QStringLiteral("TCMPSCA"),
                                      QStringLiteral("INSERT INTO TCmpSca (iCmpScaId, iCmpId, iScaId, iCmpScaTass, iCmpScaInMedia,"
                                                     " iCmpScaOrdine, iLocked) VALUES (:ID, :CMP, 1, 0, 1, :ORD, 0)"),
                                      {{QStringLiteral("CMP"), cmp}, {QStringLiteral("ORD"), order++}}));
    }
    static const char* const levels[] = {"QUATTRO", "CINQUE", "SEI", "SETTE", "OTTO", "NOVE", "DIECI"};
    for (int v = 4; v <= 10; ++v) {
        const int liv = insertNamed(c, QStringLiteral("TLIV_LIVELLI"),
                                    QStringLiteral("INSERT INTO TLiv_Livelli (iLivId, sLivLDesc, sLivSDesc, iLocked) VALUES (:ID, :NAME, :V, 0)"),
                                    {{QStringLiteral("NAME"), QString::fromLatin1(levels[v - 4])}, {QStringLiteral("V"), QString::number(v)}});
        insertNamed(c, QStringLiteral("TSCALIV"),
                    QStringLiteral("INSERT INTO TScaLiv (iScaLivId, iScaId, iLivId, iScaLivValore, iScaLivSufficiente, iScaLivInMedia,"
                                   " iScaLivOrd, iLocked) VALUES (:ID, 1, :LIV, :V, :PASS, 1, :ORD, 0)"),
                    {{QStringLiteral("LIV"), liv}, {QStringLiteral("V"), v}, {QStringLiteral("PASS"), v >= 6 ? 1 : 0},
                     {QStringLiteral("ORD"), v - 3}});
    }
    const TKbfYearBounds year = YearBounds(c, iAnsId);
    int first = 0;
    int position = 1;
    for (const char* name : {"PRIMO QUADRIMESTRE", "SCRUTINIO FINALE"}) {
        const int ses = insertNamed(c, QStringLiteral("TSES_SESSIONE"),
                                    QStringLiteral("INSERT INTO TSes_Sessione (iSesId, sSesDesc, iLocked) VALUES (:ID, :NAME, 0)"),
                                    {{QStringLiteral("NAME"), QString::fromLatin1(name)}});
        const int session = insertNamed(
            c, QStringLiteral("TANSSESDWG"),
            QStringLiteral("INSERT INTO TAnsSesDwg (iAnsSesDwgId, iAnsId, iDwgId, iSesId, iSfiId, dAnsSesDwgInizio, dAnsSesDwgFine,"
                           " iAnsSesDwgOrdine, lAnsSesDwgPagella) VALUES (:ID, :ANS, :DWG, :SES, :SFI, :START, :END, :ORD, 1)"),
            {{QStringLiteral("ANS"), iAnsId}, {QStringLiteral("DWG"), iDwgId}, {QStringLiteral("SES"), ses},
             {QStringLiteral("SFI"), position}, {QStringLiteral("START"), position == 1 ? year.start : year.start.addMonths(5)},
             {QStringLiteral("END"), position == 1 ? year.start.addMonths(5).addDays(-1) : year.end},
             {QStringLiteral("ORD"), position}});
        if (position++ == 1)
            first = session;
    }
    QVector<int> classes;
    for (const TKbfItem& cls : ClassiDaAggiungere(c, first, iDwgId))
        classes.append(cls.key);
    done.classSessions = InsClsSes(c, first, classes, DefaultsOfWizard(false), 0);
    for (const TKbfItem& clsSes : LoadClsSes(c, first))
        for (const TKbfItem& subject : LoadMatCls(c, {clsSes.key}))
            for (int i = 0; i < 2; ++i)
                done.components += InsClsSesMatCmp(c, clsSes.key, subject.key, components[i], year.start, year.end) > 0;
    return done;
}

} // namespace Qx::Kbf
