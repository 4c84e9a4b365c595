#include "engine/report/QxReportDefinition.h"

#include <QHash>

#include <array>
#include <utility>

namespace Qx {

namespace {

constexpr std::array<std::pair<TQxBandKind, const char*>, 15> kBandNames{{
    {TQxBandKind::ReportTitle, "ReportTitle"}, {TQxBandKind::ReportSummary, "ReportSummary"},
    {TQxBandKind::PageHeader, "PageHeader"}, {TQxBandKind::PageFooter, "PageFooter"},
    {TQxBandKind::ColumnHeader, "ColumnHeader"}, {TQxBandKind::ColumnFooter, "ColumnFooter"},
    {TQxBandKind::MasterHeader, "MasterHeader"}, {TQxBandKind::MasterData, "MasterData"},
    {TQxBandKind::MasterFooter, "MasterFooter"}, {TQxBandKind::DetailHeader, "DetailHeader"},
    {TQxBandKind::DetailData, "DetailData"}, {TQxBandKind::DetailFooter, "DetailFooter"},
    {TQxBandKind::GroupHeader, "GroupHeader"}, {TQxBandKind::GroupFooter, "GroupFooter"},
    {TQxBandKind::Child, "Child"},
}};

constexpr std::array<std::pair<TQxObjectKind, const char*>, 10> kObjectNames{{
    {TQxObjectKind::Memo, "Memo"}, {TQxObjectKind::Line, "Line"},
    {TQxObjectKind::Rectangle, "Rectangle"}, {TQxObjectKind::RoundRect, "RoundRect"},
    {TQxObjectKind::Ellipse, "Ellipse"}, {TQxObjectKind::Image, "Image"},
    {TQxObjectKind::CheckBox, "CheckBox"}, {TQxObjectKind::Barcode, "Barcode"},
    {TQxObjectKind::RichText, "RichText"}, {TQxObjectKind::Chart, "Chart"},
}};

template <typename Table, typename Kind>
QString NameOf(const Table& table, Kind kind)
{
    for (const auto& [k, n] : table)
        if (k == kind)
            return QString::fromLatin1(n);
    return {};
}

template <typename Table, typename Kind>
bool KindOf(const Table& table, const QString& name, Kind& kind)
{
    for (const auto& [k, n] : table)
        if (name == QLatin1String(n)) {
            kind = k;
            return true;
        }
    return false;
}

} // namespace

QString QxBandKindName(TQxBandKind kind) { return NameOf(kBandNames, kind); }
bool QxBandKindFromName(const QString& name, TQxBandKind& kind) { return KindOf(kBandNames, name, kind); }
QString QxObjectKindName(TQxObjectKind kind) { return NameOf(kObjectNames, kind); }
bool QxObjectKindFromName(const QString& name, TQxObjectKind& kind) { return KindOf(kObjectNames, name, kind); }

const TQxReportBand* TQxReportPage::FindBand(TQxBandKind kind) const
{
    for (const auto& band : Bands)
        if (band.Kind == kind)
            return &band;
    return nullptr;
}

const TQxReportBand* TQxReportPage::FindBand(const QString& name) const
{
    for (const auto& band : Bands)
        if (band.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

const TQxReportVariable* TQxReportDictionary::Find(const QString& name) const
{
    for (const auto& category : Categories)
        for (const auto& variable : category.Variables)
            if (variable.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &variable;
    return nullptr;
}

void TQxReportDictionary::SetValue(const QString& category, const QString& name, const QString& value)
{
    for (auto& cat : Categories)
        for (auto& variable : cat.Variables)
            if (variable.Name.compare(name, Qt::CaseInsensitive) == 0) {
                variable.Value = value;
                return;
            }
    for (auto& cat : Categories)
        if (cat.Name == category) {
            cat.Variables.append({name, value});
            return;
        }
    Categories.append({category, {{name, value}}});
}

std::vector<int> TQxReportPage::ChildIndexes() const
{
    // The last two bands of each name: a band never is its own child.
    QHash<QString, std::pair<int, int>> byName;
    for (int i = 0; i < int(Bands.size()); ++i) {
        const QString key = Bands[i].Name.toUpper();
        const auto it = byName.find(key);
        if (it == byName.end())
            byName.insert(key, {i, -1});
        else
            *it = {i, it->first};
    }
    std::vector<int> children(size_t(Bands.size()), -1);
    for (int i = 0; i < int(Bands.size()); ++i) {
        if (Bands[i].Child.isEmpty())
            continue;
        const auto it = byName.constFind(Bands[i].Child.toUpper());
        if (it != byName.constEnd())
            children[size_t(i)] = it->first != i ? it->first : it->second;
    }
    return children;
}

QString TQxReportPage::ChildCycle() const
{
    const std::vector<int> children = ChildIndexes();
    // 0: not seen, 1: on the chain being followed, 2: known to end.
    std::vector<char> state(children.size(), 0);
    for (size_t start = 0; start < children.size(); ++start) {
        std::vector<size_t> chain;
        int i = int(start);
        while (i >= 0 && state[size_t(i)] == 0) {
            state[size_t(i)] = 1;
            chain.push_back(size_t(i));
            i = children[size_t(i)];
        }
        if (i >= 0 && state[size_t(i)] == 1)
            return Bands[i].Name;
        for (size_t k : chain)
            state[k] = 2;
    }
    return {};
}

} // namespace Qx
