#include "engine/report/QxReportError.h"
#include "engine/report/QxReportFile.h"
#include "engine/report/QxReportXml.h"

#include <gtest/gtest.h>

using namespace Qx;

namespace {

TQxReportDefinition Sample()
{
    TQxReportDefinition def;
    def.Title = QStringLiteral("Elenco alunni è");
    TQxReportPage page;
    page.Landscape = true;
    page.MarginLeft = 12.5;
    TQxReportBand title;
    title.Kind = TQxBandKind::ReportTitle;
    title.Height = 20;
    TQxReportObject memo;
    memo.Text = QStringLiteral("Classe [Classi.\"sDesc\"] – perché\nseconda riga");
    memo.Font.Bold = true;
    memo.HAlign = TQxHAlign::Center;
    memo.FillColor = QColor(200, 220, 255);
    title.Objects << memo;
    TQxReportObject pic;
    pic.Kind = TQxObjectKind::Image;
    pic.Picture = QByteArray("\x89PNG\r\n\0binary", 14);
    title.Objects << pic;
    TQxReportBand data;
    data.Kind = TQxBandKind::MasterData;
    data.DataSet = QStringLiteral("Alunni");
    data.Columns = 3;
    page.Bands << title << data;
    def.Pages << page;
    return def;
}

} // namespace

TEST(QxReportXml, DefinitionRoundTripGivesSameBytesAndModel)
{
    const QByteArray first = QxSaveDefinition(Sample());
    const TQxReportDefinition loaded = QxLoadDefinition(first);
    EXPECT_TRUE(loaded == Sample());
    EXPECT_EQ(QxSaveDefinition(loaded), first);
}

TEST(QxReportXml, DictionaryRoundTripAndEmptyBytes)
{
    TQxReportDictionary dict;
    dict.SetValue(QStringLiteral("Generale"), QStringLiteral("Scuola"), QStringLiteral("'Liceo Città'"));
    dict.SetValue(QStringLiteral("Generale"), QStringLiteral("Anno"), QStringLiteral("2024"));
    const QByteArray bytes = QxSaveDictionary(dict);
    EXPECT_EQ(QxSaveDictionary(QxLoadDictionary(bytes)), bytes);
    EXPECT_TRUE(QxLoadDictionary(bytes) == dict);
    EXPECT_TRUE(QxLoadDictionary({}).Categories.isEmpty());
}

TEST(QxReportXml, BadInputIsRefusedInItalian)
{
    const QByteArray good = QxSaveDefinition(Sample());
    QByteArray newer = good;
    newer.replace("version=\"1\"", "version=\"7\"");
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {newer, QStringLiteral("versione più recente")},
        {good.left(good.size() / 2), QStringLiteral("danneggiato")},
        {QByteArray("<html><body/></html>"), QStringLiteral("danneggiato")},
        {QByteArray("\x00\x01garbage", 9), QStringLiteral("danneggiato")},
        {QByteArray("<QxReport version=\"1\"><Page width=\"-5\"/></QxReport>"), QStringLiteral("valore non valido")},
        {QByteArray("<QxReport version=\"1\"><Page><Band kind=\"Nope\"/></Page></QxReport>"), QStringLiteral("sconosciuto")},
        {QByteArray("<QxReport version=\"1\"><Page><Band kind=\"MasterData\" name=\"B1\" child=\"b2\"/>"
                    "<Band kind=\"Child\" name=\"B2\" child=\"B1\"/></Page></QxReport>"),
         QStringLiteral("banda \"B1\" si ripete")},
        {QByteArray("<QxReport version=\"1\"><Page><Band kind=\"Child\" name=\"A\" child=\"B\"/><Band kind=\"Child\" "
                    "name=\"B\" child=\"C\"/><Band kind=\"Child\" name=\"C\" child=\"B\"/></Page></QxReport>"),
         QStringLiteral("si ripete all'infinito")},
    };
    for (const auto& [bytes, expected] : cases) {
        try {
            QxLoadDefinition(bytes);
            ADD_FAILURE() << "accepted: " << bytes.toStdString();
        } catch (const EQxReportError& e) {
            EXPECT_TRUE(e.message().contains(expected)) << e.message().toStdString();
        }
    }
    EXPECT_THROW(QxLoadDictionary("<QxReportVariables version=\"2\"/>"), EQxReportError);
}

TEST(QxReportFile, ContainerRoundTripAndDamage)
{
    const TQxReportFileContent content{QxSaveDefinition(Sample()), QByteArray("<QxReportVariables version=\"1\"/>\n")};
    const QByteArray packed = QxPackReportFile(content);
    const TQxReportFileContent back = QxUnpackReportFile(packed);
    EXPECT_EQ(back.Definition, content.Definition);
    EXPECT_EQ(back.Dictionary, content.Dictionary);
    // A bare definition stream is accepted as a file with an empty dictionary.
    EXPECT_EQ(QxUnpackReportFile(content.Definition).Definition, content.Definition);
    for (const QByteArray& bad : {packed.left(packed.size() - 3), QByteArray("QXFRF 1\ndefinition 99999\nx"),
                                  QByteArray("QXFRF 1\ndefinition -1\n"), QByteArray("PK\x03\x04zip")})
        EXPECT_THROW(QxUnpackReportFile(bad), EQxReportError);
    try {
        QxUnpackReportFile("QXFRF 2\n");
        ADD_FAILURE();
    } catch (const EQxReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("versione più recente")));
    }
}
