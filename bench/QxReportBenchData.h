#pragma once
// The list report the report benchmarks share: a master-data band of six
// text objects with expressions, fifty rows a page, page header and footer
// with "page N of M". Rows are made from their index on the fly, so that the
// data set costs no memory whatever the number of pages.

#include "engine/report/QxReportDataSet.h"
#include "engine/report/QxReportDefinition.h"

#include <QDate>

namespace Qx::Bench {

constexpr int kReportRowsPerPage = 50;
constexpr double kReportRowHeight = 5.0;
inline constexpr double kReportColumnX[6] = {0, 20, 70, 110, 140, 165};
inline constexpr double kReportColumnW[6] = {20, 50, 40, 30, 25, 25};

// Pupils "Alunni": iId, sCognome, sNome, sComune, dNascita, nMedia.
class TQxBenchPupils final : public Qx::TQxReportDataSet {
public:
    explicit TQxBenchPupils(int rows) : m_rows(rows) {}

    void First() override { m_pos = 0; }
    void Next() override { if (m_pos < m_rows) ++m_pos; }
    void Prior() override { if (m_pos > 0) --m_pos; }
    bool Eof() const override { return m_pos >= m_rows; }
    QStringList FieldNames() const override { return Names(); }

    QVariant FieldValue(const QString& name) const override
    {
        if (Eof())
            return {};
        static const QString surnames[4] = {QStringLiteral("Rossi"), QStringLiteral("Bellò"), QStringLiteral("Carità"),
                                            QStringLiteral("Ferrè")};
        const int i = m_pos;
        switch (Names().indexOf(name, 0)) {
        case 0: return i + 1;
        case 1: return surnames[i % 4] + QString::number(i);
        case 2: return QStringLiteral("Niccolò");
        case 3: return QStringLiteral("Forlì");
        case 4: return QDate(2010, 1, 1).addDays(i % 3000);
        case 5: return 6.0 + (i % 9) * 0.5;
        default: break;
        }
        for (qsizetype k = 0; k < Names().size(); ++k)
            if (Names()[k].compare(name, Qt::CaseInsensitive) == 0)
                return FieldValue(Names()[k]);
        return {};
    }

private:
    static const QStringList& Names()
    {
        static const QStringList names{QStringLiteral("iId"),     QStringLiteral("sCognome"), QStringLiteral("sNome"),
                                       QStringLiteral("sComune"), QStringLiteral("dNascita"), QStringLiteral("nMedia")};
        return names;
    }

    int m_rows;
    int m_pos = 0;
};

inline Qx::TQxReportDefinition QxBenchListDefinition()
{
    using namespace Qx;
    TQxReportDefinition def;
    TQxReportPage page;
    page.MarginTop = page.MarginBottom = 10;
    const auto memo = [](const QString& text, double x, double w, double y = 0) {
        TQxReportObject o;
        o.Text = text;
        o.X = x;
        o.Y = y;
        o.Width = w;
        o.Height = kReportRowHeight;
        o.Font.Size = 9;
        return o;
    };
    TQxReportBand header;
    header.Kind = TQxBandKind::PageHeader;
    header.Height = 12;
    header.Objects << memo(QStringLiteral("Elenco alunni – pagina [PAGE#] di [TOTALPAGES]"), 0, 190, 2);
    // 297 - 20 margins - 12 header = 265 mm: a footer of 15 mm leaves room
    // for exactly fifty rows of 5 mm.
    TQxReportBand footer;
    footer.Kind = TQxBandKind::PageFooter;
    footer.Height = 15;
    footer.Objects << memo(QStringLiteral("Pagina [PAGE#] di [TOTALPAGES]"), 0, 190, 2);
    TQxReportBand data;
    data.Kind = TQxBandKind::MasterData;
    data.DataSet = QStringLiteral("Alunni");
    data.Height = kReportRowHeight;
    const QString texts[6] = {QStringLiteral("[Alunni.\"iId\"]"),
                              QStringLiteral("[[Alunni.\"sCognome\"] + ' ' + [Alunni.\"sNome\"]]"),
                              QStringLiteral("[Alunni.\"sComune\"]"),
                              QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [Alunni.\"dNascita\"])]"),
                              QStringLiteral("[FORMATFLOAT('0.00', [Alunni.\"nMedia\"])]"),
                              QStringLiteral("[LINE#]")};
    for (int c = 0; c < 6; ++c)
        data.Objects << memo(texts[c], kReportColumnX[c], kReportColumnW[c]);
    page.Bands << header << data << footer;
    def.Pages << page;
    return def;
}

} // namespace Qx::Bench
