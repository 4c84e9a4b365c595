#include "engine/report/QxReportRtf.h"

#include <QColor>
#include <QList>

#include <vector>

namespace Qx {

namespace {

struct TState {
    bool Bold = false, Italic = false, Underline = false;
    int Font = -1;
    int HalfPoints = 24;
    int Color = 0;
    int SkipChars = 1; // \uc
    bool Skip = false; // inside a destination that is not text
    bool FontTable = false, ColorTable = false;
};

class TRtfReader {
public:
    explicit TRtfReader(const QByteArray& in) : m_in(in) {}

    QString Run()
    {
        m_stack.push_back(TState{});
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                if (m_stack.size() > 500)
                    break;
                m_stack.push_back(m_stack.back()); // a table's entries inherit it
                m_destStart = true;
            } else if (c == '}') {
                ++m_pos;
                EndGroup();
                if (m_stack.size() <= 1) {
                    m_stack.resize(1);
                }
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                ++m_pos;
                Char(QChar::fromLatin1(c), c);
            }
        }
        EndParagraph(false);
        CloseTable();
        return QStringLiteral("<html><body>") + m_html + QStringLiteral("</body></html>");
    }

private:
    TState& S() { return m_stack.back(); }

    void EndGroup()
    {
        if (S().FontTable && !m_fontName.isEmpty()) {
            m_fonts.resize(std::max<size_t>(m_fonts.size(), size_t(m_fontIndex + 1)));
            if (m_fontIndex >= 0)
                m_fonts[size_t(m_fontIndex)] = m_fontName.trimmed().remove(QLatin1Char(';'));
            m_fontName.clear();
        }
        if (m_stack.size() > 1)
            m_stack.pop_back();
    }

    void ControlWord()
    {
        ++m_pos;
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            switch (c) {
            case '\'': {
                const int value = m_in.mid(m_pos, 2).toInt(nullptr, 16);
                m_pos += 2;
                const char byte = char(value);
                Char(Cp1252(uchar(value)), byte);
                break;
            }
            case '~': Char(QChar(0xa0), ' '); break;
            case '*': S().Skip = true; break;
            case '\\': case '{': case '}': Char(QLatin1Char(c), c); break;
            default: break; // \- and others
            }
            m_destStart = false;
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos])))
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasArg = false;
        int arg = 0;
        const qsizetype numStart = m_pos;
        if (m_pos < m_in.size() && (m_in[m_pos] == '-' || std::isdigit(static_cast<unsigned char>(m_in[m_pos])))) {
            ++m_pos;
            while (m_pos < m_in.size() && m_pos - numStart < 10 && std::isdigit(static_cast<unsigned char>(m_in[m_pos])))
                ++m_pos;
            arg = m_in.mid(numStart, m_pos - numStart).toInt(&hasArg);
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        Word(word, hasArg, arg);
        m_destStart = false;
    }

    static QChar Cp1252(uchar b)
    {
        static const ushort high[32] = {0x20ac, 0, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160,
                                        0x2039, 0x152, 0, 0x17d, 0, 0, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013,
                                        0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0, 0x17e, 0x178};
        if (b >= 0x80 && b < 0xa0 && high[b - 0x80])
            return QChar(high[b - 0x80]);
        return QChar(b);
    }

    void Word(const QByteArray& w, bool hasArg, int arg)
    {
        static const QList<QByteArray> skipped{"stylesheet", "info", "pict", "header", "footer", "object", "listtable",
                                               "listoverridetable", "themedata", "colorschememapping", "latentstyles",
                                               "datastore", "xmlnstbl", "rsidtbl", "generator", "filetbl"};
        if (m_destStart && skipped.contains(w)) {
            S().Skip = true;
            return;
        }
        if (w == "fonttbl") { S().FontTable = true; S().Skip = true; return; }
        if (w == "colortbl") { S().ColorTable = true; S().Skip = true; m_colors.clear(); return; }
        if (S().FontTable) {
            if (w == "f") { m_fontIndex = std::clamp(arg, 0, 999); m_fontName.clear(); }
            return;
        }
        if (S().ColorTable) {
            if (w == "red") m_color.setRed(std::clamp(arg, 0, 255));
            if (w == "green") m_color.setGreen(std::clamp(arg, 0, 255));
            if (w == "blue") m_color.setBlue(std::clamp(arg, 0, 255));
            return;
        }
        if (S().Skip)
            return;
        if (w == "par") EndParagraph(true);
        else if (w == "pard") { m_align = QStringLiteral("left"); m_intbl = false; }
        else if (w == "plain") { auto keep = S().SkipChars; S() = TState{}; S().SkipChars = keep; }
        else if (w == "b") S().Bold = !hasArg || arg != 0;
        else if (w == "i") S().Italic = !hasArg || arg != 0;
        else if (w == "ul") S().Underline = !hasArg || arg != 0;
        else if (w == "ulnone") S().Underline = false;
        else if (w == "fs") S().HalfPoints = std::clamp(arg, 2, 400);
        else if (w == "f") S().Font = std::clamp(arg, 0, 999);
        else if (w == "cf") S().Color = std::clamp(arg, 0, 999);
        else if (w == "qc") m_align = QStringLiteral("center");
        else if (w == "qr") m_align = QStringLiteral("right");
        else if (w == "qj") m_align = QStringLiteral("justify");
        else if (w == "ql") m_align = QStringLiteral("left");
        else if (w == "line") Text(QStringLiteral("<br/>"));
        else if (w == "tab") Text(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
        else if (w == "uc") S().SkipChars = std::clamp(arg, 0, 10);
        else if (w == "u") Unicode(arg);
        else if (w == "trowd") { OpenTable(); m_rowOpen = false; }
        else if (w == "intbl") m_intbl = true;
        else if (w == "cell") EndCell();
        else if (w == "row") EndRow();
        else if (w == "emdash") Char(QChar(0x2014), '-');
        else if (w == "endash") Char(QChar(0x2013), '-');
        else if (w == "lquote") Char(QChar(0x2018), '\'');
        else if (w == "rquote") Char(QChar(0x2019), '\'');
        else if (w == "ldblquote") Char(QChar(0x201c), '"');
        else if (w == "rdblquote") Char(QChar(0x201d), '"');
        else if (w == "bullet") Char(QChar(0x2022), '*');
    }

    void Unicode(int code)
    {
        if (code < 0)
            code += 65536;
        Char(QChar(ushort(code)), '?');
        // Skip the fallback characters that follow.
        for (int n = S().SkipChars; n > 0 && m_pos < m_in.size(); --n) {
            if (m_in[m_pos] == '\\' && m_pos + 1 < m_in.size() && m_in[m_pos + 1] == '\'')
                m_pos += 4;
            else if (m_in[m_pos] == '{' || m_in[m_pos] == '}')
                break;
            else
                ++m_pos;
        }
    }

    void Char(QChar ch, char raw)
    {
        if (S().FontTable) {
            m_fontName += QChar::fromLatin1(raw);
            return;
        }
        if (S().ColorTable) {
            if (raw == ';') {
                m_colors.push_back(m_color.name());
                m_color = QColor(0, 0, 0);
            }
            return;
        }
        if (S().Skip)
            return;
        QString esc;
        switch (ch.unicode()) {
        case '<': esc = QStringLiteral("&lt;"); break;
        case '>': esc = QStringLiteral("&gt;"); break;
        case '&': esc = QStringLiteral("&amp;"); break;
        default: esc = ch; break;
        }
        Span(esc);
    }

    void Span(const QString& text)
    {
        if (m_intbl && !m_inTable)
            OpenTable();
        if (m_inTable && !m_rowOpen) {
            m_html += QStringLiteral("<tr>");
            m_rowOpen = true;
        }
        if (m_inTable && !m_cellOpen) {
            m_html += QStringLiteral("<td>");
            m_cellOpen = true;
        }
        if (!m_inTable && !m_paraOpen) {
            m_html += QStringLiteral("<p style=\"margin:0; text-align:%1\">").arg(m_align);
            m_paraOpen = true;
        }
        const TState& s = S();
        QString style = QStringLiteral("font-size:%1pt;").arg(s.HalfPoints / 2.0);
        if (s.Font >= 0 && size_t(s.Font) < m_fonts.size() && !m_fonts[size_t(s.Font)].isEmpty())
            style += QStringLiteral("font-family:'%1';").arg(m_fonts[size_t(s.Font)].toHtmlEscaped());
        if (s.Bold) style += QStringLiteral("font-weight:bold;");
        if (s.Italic) style += QStringLiteral("font-style:italic;");
        if (s.Underline) style += QStringLiteral("text-decoration:underline;");
        if (s.Color > 0 && size_t(s.Color) < m_colors.size())
            style += QStringLiteral("color:%1;").arg(m_colors[size_t(s.Color)]);
        if (style == m_lastStyle && m_html.endsWith(QLatin1String("</span>"))) {
            m_html.insert(m_html.size() - 7, text);
            return;
        }
        m_lastStyle = style;
        m_html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
    }

    void Text(const QString& html) { Span(html); }

    void EndParagraph(bool emptyLine)
    {
        if (m_inTable && m_intbl) {
            Span(QStringLiteral("<br/>"));
            return;
        }
        if (m_inTable && !m_intbl)
            CloseTable();
        if (m_paraOpen) {
            m_html += QStringLiteral("</p>");
            m_paraOpen = false;
        } else if (emptyLine) {
            m_html += QStringLiteral("<p style=\"margin:0\">&nbsp;</p>");
        }
        m_lastStyle.clear();
    }

    void OpenTable()
    {
        if (m_paraOpen)
            EndParagraph(false);
        if (!m_inTable) {
            m_html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
            m_inTable = true;
        }
    }
    void EndCell()
    {
        if (!m_inTable)
            OpenTable();
        if (!m_rowOpen) {
            m_html += QStringLiteral("<tr>");
            m_rowOpen = true;
        }
        if (!m_cellOpen)
            m_html += QStringLiteral("<td>");
        m_html += QStringLiteral("</td>");
        m_cellOpen = false;
        m_lastStyle.clear();
    }
    void EndRow()
    {
        if (m_rowOpen)
            m_html += QStringLiteral("</tr>");
        m_rowOpen = false;
        m_intbl = false;
    }
    void CloseTable()
    {
        if (!m_inTable)
            return;
        if (m_cellOpen)
            m_html += QStringLiteral("</td>");
        if (m_rowOpen)
            m_html += QStringLiteral("</tr>");
        m_html += QStringLiteral("</table>");
        m_inTable = m_rowOpen = m_cellOpen = false;
    }

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    std::vector<TState> m_stack;
    QString m_html;
    QString m_align = QStringLiteral("left");
    QString m_lastStyle;
    std::vector<QString> m_fonts;
    std::vector<QString> m_colors{QString()};
    QColor m_color{0, 0, 0};
    QString m_fontName;
    int m_fontIndex = -1;
    bool m_destStart = false;
    bool m_paraOpen = false, m_inTable = false, m_rowOpen = false, m_cellOpen = false, m_intbl = false;
};

} // namespace

QString QxRtfToHtml(const QByteArray& rtf)
{
    return TRtfReader(rtf).Run();
}

QString QxRtfEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\line ");
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(short(u));
        }
    }
    return out;
}

} // namespace Qx
