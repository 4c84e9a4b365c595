#pragma once
// The made-up people of the demo school, shared by the fill that saves them
// through the registry's rules and the one that writes a large school in
// bulk: names, streets, birth dates and places from one random source with a
// fixed seed.

#include "framework/QxDbUtils.h"
#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>
#include <random>
#include <vector>

namespace Qx::KbaDemo {

inline const QStringList kMaleNames = {
    QStringLiteral("MARCO"), QStringLiteral("LUCA"), QStringLiteral("GIUSEPPE"), QStringLiteral("FRANCESCO"),
    QStringLiteral("ANDREA"), QStringLiteral("ALESSANDRO"), QStringLiteral("MATTEO"), QStringLiteral("LORENZO"),
    QStringLiteral("DAVIDE"), QStringLiteral("RICCARDO"), QStringLiteral("TOMMASO"), QStringLiteral("GABRIELE"),
    QStringLiteral("NICCOLÒ"), QStringLiteral("PIETRO"), QStringLiteral("GIOVANNI"), QStringLiteral("STEFANO"),
    QStringLiteral("PAOLO"), QStringLiteral("ROBERTO"), QStringLiteral("FEDERICO"), QStringLiteral("EDOARDO")};
inline const QStringList kFemaleNames = {
    QStringLiteral("GIULIA"), QStringLiteral("SOFIA"), QStringLiteral("AURORA"), QStringLiteral("ALICE"),
    QStringLiteral("GINEVRA"), QStringLiteral("EMMA"), QStringLiteral("GIORGIA"), QStringLiteral("BEATRICE"),
    QStringLiteral("MARTINA"), QStringLiteral("CHIARA"), QStringLiteral("FRANCESCA"), QStringLiteral("ELENA"),
    QStringLiteral("ANNA"), QStringLiteral("SARA"), QStringLiteral("VALENTINA"), QStringLiteral("LAURA"),
    QStringLiteral("SILVIA"), QStringLiteral("PAOLA"), QStringLiteral("ILARIA"), QStringLiteral("NOEMI")};
inline const QStringList kSurnames = {
    QStringLiteral("ROSSI"), QStringLiteral("RUSSO"), QStringLiteral("FERRARI"), QStringLiteral("ESPOSITO"),
    QStringLiteral("BIANCHI"), QStringLiteral("ROMANO"), QStringLiteral("COLOMBO"), QStringLiteral("RICCI"),
    QStringLiteral("MARINO"), QStringLiteral("GRECO"), QStringLiteral("BRUNO"), QStringLiteral("GALLO"),
    QStringLiteral("CONTI"), QStringLiteral("DE LUCA"), QStringLiteral("MANCINI"), QStringLiteral("COSTA"),
    QStringLiteral("GIORDANO"), QStringLiteral("RIZZO"), QStringLiteral("LOMBARDI"), QStringLiteral("MORETTI"),
    QStringLiteral("BARBIERI"), QStringLiteral("FONTANA"), QStringLiteral("SANTORO"), QStringLiteral("MARIANI"),
    QStringLiteral("RINALDI"), QStringLiteral("CARUSO"), QStringLiteral("FERRARA"), QStringLiteral("GALLI"),
    QStringLiteral("MARTINI"), QStringLiteral("LEONE"), QStringLiteral("D'AMICO"), QStringLiteral("D'ANGELO"),
    QStringLiteral("SERRA"), QStringLiteral("VITALE"), QStringLiteral("PELLEGRINI"), QStringLiteral("NICOLÒ")};
inline const QStringList kStreets = {
    QStringLiteral("VIA ROMA"), QStringLiteral("VIA GARIBALDI"), QStringLiteral("VIA MAZZINI"),
    QStringLiteral("CORSO ITALIA"), QStringLiteral("VIA VERDI"), QStringLiteral("VIA DANTE ALIGHIERI"),
    QStringLiteral("PIAZZA DELLA REPUBBLICA"), QStringLiteral("VIALE EUROPA"), QStringLiteral("VIA DEI MILLE"),
    QStringLiteral("VIA SAN FRANCESCO D'ASSISI"), QStringLiteral("VIA CAVOUR"), QStringLiteral("VIA MARCONI")};

inline constexpr int kResidenza = 2;
inline constexpr int kCellulare = 3;
inline constexpr int kPadre = 1;
inline constexpr int kMadre = 2;
inline constexpr int kSi = 1;
inline constexpr int kNo = 2;
inline constexpr int kConiugato = 16; // the rules turn it into the form of the person's sex

struct TDemoPerson {
    QString surname;
    QString name;
    QDate birth;
    bool female = false;
    int place = 0;      // TSRPC key of the birth place
    bool abroad = false;
    bool privacy = false;
    int civilStatus = 0; // 0: the rules' default
};

// Counts the persons written, pupils and staff, for the caller's progress.
struct TDemoProgress {
    int done = 0;
    int total = 0;
    std::function<void(int, int)> report;
    void Step()
    {
        ++done;
        if (report)
            report(done, total);
    }
};

class TDemoPeople {
public:
    TDemoPeople() : m_random(20240901) {}

    // Birth places valid since before any demo person was born: Italian
    // municipalities still in being, and foreign states; with their
    // cadastral codes.
    void LoadPlaces(TQxSQLConnection* connection)
    {
        const auto load = [&](const QString& condition, std::vector<int>& into) {
            auto st = QxRunOnce(connection,
                                QStringLiteral("SELECT FIRST 400 S.ISRPCID, S.SSRPCCODCATA FROM TSRPC S WHERE S.DEND IS NULL AND "
                                               "S.DDELETE IS NULL AND S.SSRPCCODCATA IS NOT NULL AND %1 ORDER BY S.SSRPCCODCATA")
                                    .arg(condition),
                                {}, QStringLiteral("Lettura dei luoghi di nascita non riuscita"));
            while (st->Next()) {
                into.push_back(st->Value(0).toInt());
                m_codes.insert(st->Value(0).toInt(), st->Value(1).toString().trimmed());
            }
        };
        load(QStringLiteral("S.ISTAID = 1 AND S.DSTART <= '1950-01-01'"), m_italian);
        load(QStringLiteral("S.ISTAID <> 1"), m_abroad);
        if (m_italian.empty() || m_abroad.empty())
            throw EQxError(QStringLiteral("Dati dimostrativi: mancano i dati geografici"));
    }
    QString CadastralCode(int place) const { return m_codes.value(place); }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int percent) { return Pick(100) < percent; }
    const QString& PickFrom(const QStringList& list) { return list.at(Pick(int(list.size()))); }

    QDate BirthBetween(int minAge, int maxAge)
    {
        return QDate::currentDate().addYears(-maxAge).addDays(Pick((maxAge - minAge) * 365));
    }

    TDemoPerson Person(const QString& surname, bool female, const QDate& birth)
    {
        TDemoPerson p;
        p.surname = surname;
        p.female = female;
        p.name = PickFrom(female ? kFemaleNames : kMaleNames);
        p.birth = birth;
        p.abroad = Chance(6);
        const std::vector<int>& places = p.abroad ? m_abroad : m_italian;
        p.place = places.at(size_t(Pick(int(places.size()))));
        p.privacy = Chance(90);
        return p;
    }

    QString Street() { return QStringLiteral("%1 %2").arg(PickFrom(kStreets)).arg(1 + Pick(120)); }
    QString Phone() { return QStringLiteral("3%1 %2").arg(10 + Pick(90)).arg(1000000 + Pick(8999999)); }
    static QString Email(const TDemoPerson& p, int key)
    {
        return QStringLiteral("%1.%2@posta.example").arg(Letters(p.surname).toLower()).arg(key);
    }
    // The plain letters of a name, for an e-mail address.
    static QString Letters(const QString& text)
    {
        QString out;
        for (const QChar c : text.normalized(QString::NormalizationForm_D))
            if (c.isLetter() && c.unicode() < 128)
                out += c;
        return out;
    }

private:
    std::mt19937 m_random;
    std::vector<int> m_italian;
    std::vector<int> m_abroad;
    QHash<int, QString> m_codes;
};

} // namespace Qx::KbaDemo
