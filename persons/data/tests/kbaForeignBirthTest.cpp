// Persons born abroad: the foreign territories with a cadastral code of
// their own, and a state that changed its name, give a birth place and a
// fiscal code like any other foreign state.

#include "persons/data/tests/kbaTestRegistry.h"

using namespace Qx;
using Qx::Test::RegistryTest;

namespace {

class ForeignBirthTest : public RegistryTest {};

TEST_F(ForeignBirthTest, PupilBornInMacao)
{
    OpenRegistry(afi_CAG_Alunni);
    const QDate birth(2012, 3, 15);
    const int id = SavePerson(QStringLiteral("Chen"), QStringLiteral("Lei"), birth, 1, 100231);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISRPCID FROM TANA_ANAGRAFICHE WHERE IANAID = ?"), {id}).toInt(), 100231);
    // The check letter worked out by hand from the standard tables.
    EXPECT_EQ(Dm().CalcolaCodiceFiscaleSoggetto(QStringLiteral("Chen"), QStringLiteral("Lei"), QStringLiteral("M"), 100231, birth),
              QStringLiteral("CHNLEI12C15Z231K"));
}

TEST_F(ForeignBirthTest, NorthMacedoniaBeforeAndAfterItsNewName)
{
    struct Case {
        int place;
        QDate birth;
        const char* stateName;
    };
    const Case cases[] = {
        {102148, {2010, 6, 1}, "REPUBBLICA DI MACEDONIA"},
        {102148, {2019, 2, 11}, "REPUBBLICA DI MACEDONIA"},
        {100148, {2019, 2, 12}, "MACEDONIA DEL NORD"},
    };
    OpenRegistry(afi_CAG_Alunni);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth.toString(Qt::ISODate).toStdString());
        // The place valid at the birth date: saved without a question.
        const int id = SavePerson(QStringLiteral("Petrovski"), QStringLiteral("Ana %1").arg(c.place), c.birth, 2, c.place);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT STA.SSTALDESC FROM TANA_ANAGRAFICHE A JOIN TSRPC P ON P.ISRPCID = A.ISRPCID "
                                        "JOIN TSTA_STATI STA ON STA.ISTAID = P.ISTAID WHERE A.IANAID = ?"),
                         {id})
                      .toString(),
                  QString::fromUtf8(c.stateName));
        EXPECT_TRUE(Dm().CalcolaCodiceFiscaleSoggetto(QStringLiteral("Petrovski"), QStringLiteral("Ana"), QStringLiteral("F"),
                                                      c.place, c.birth)
                        .mid(11, 4) == QLatin1String("Z148"));
    }
}

} // namespace
