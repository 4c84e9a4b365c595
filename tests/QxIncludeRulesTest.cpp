// The layers of the suite, checked on the source itself: every #include "..."
// of the tree must follow include-rules.txt, the table must keep the layers
// in order, and ARCHITECTURE.md must describe the same table.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QString kRulesFile = QStringLiteral(QX_SOURCE_DIR "/tests/include-rules.txt");
const QString kArchitectureFile = QStringLiteral(QX_SOURCE_DIR "/ARCHITECTURE.md");

// Lower layers first; a package includes only from its own layer or below.
const QStringList kLayers = {QStringLiteral("base"),  QStringLiteral("core"),   QStringLiteral("framework"),
                             QStringLiteral("engine"), QStringLiteral("shell"), QStringLiteral("data"),
                             QStringLiteral("addon"), QStringLiteral("module"), QStringLiteral("design"), QStringLiteral("program"),
                             QStringLiteral("test")};

int rank(const QString& layer)
{
    // shell and data stand side by side above the engines.
    if (layer == QLatin1String("data"))
        return kLayers.indexOf(QStringLiteral("shell"));
    return kLayers.indexOf(layer);
}

bool isModule(const QString& layer)
{
    return layer == QLatin1String("module");
}

struct Rules {
    QMap<QString, QString> layer;                // package -> layer
    QMap<QString, QSet<QString>> allowed;        // package, or package/tests -> packages
    QMap<QString, QSet<QString>> publicHeaders;  // module -> file names
    QStringList errors;                          // lines that could not be read

    bool operator==(const Rules& o) const
    {
        return layer == o.layer && allowed == o.allowed && publicHeaders == o.publicHeaders;
    }

    // The package a path of the tree belongs to: the longest package prefix.
    QString PackageOf(const QString& path) const
    {
        QString best;
        for (auto it = layer.cbegin(); it != layer.cend(); ++it)
            if ((path.startsWith(it.key() + QLatin1Char('/')) || path == it.key()) && it.key().size() > best.size())
                best = it.key();
        return best;
    }

    void Add(const QString& layerName, const QString& package, const QStringList& rest)
    {
        if (layerName == QLatin1String("public")) {
            publicHeaders[package] += QSet<QString>(rest.cbegin(), rest.cend());
            return;
        }
        if (!kLayers.contains(layerName)) {
            errors << QStringLiteral("unknown layer %1 of %2").arg(layerName, package);
            return;
        }
        // A tests folder adds to its package's rules; it is no package itself.
        if (!package.endsWith(QLatin1String("/tests")))
            layer[package] = layerName;
        allowed[package] += QSet<QString>(rest.cbegin(), rest.cend());
    }
};

Rules parseRules(const QString& text)
{
    Rules rules;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (words.size() < 2) {
            rules.errors << QStringLiteral("line without a package: %1").arg(line);
            continue;
        }
        const QString layerName = words.takeFirst();
        const QString package = words.takeFirst();
        rules.Add(layerName, package, words);
    }
    return rules;
}

// The table of ARCHITECTURE.md between its two markers: | layer | `package` | `a` `b` |.
Rules parseArchitecture(const QString& markdown)
{
    const qsizetype begin = markdown.indexOf(QLatin1String("<!-- include-rules: begin -->"));
    const qsizetype end = markdown.indexOf(QLatin1String("<!-- include-rules: end -->"));
    Rules rules;
    if (begin < 0 || end < begin) {
        rules.errors << QStringLiteral("ARCHITECTURE.md has no include-rules table");
        return rules;
    }
    const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (const QString& line : markdown.mid(begin, end - begin).split(QLatin1Char('\n'))) {
        const QStringList cells = line.trimmed().split(QLatin1Char('|'));
        if (cells.size() < 5 || !line.trimmed().startsWith(QLatin1Char('|')))
            continue;
        const QString layerName = cells.at(1).trimmed();
        if (layerName == QLatin1String("layer") || layerName.startsWith(QLatin1Char('-')))
            continue;
        const auto names = [&](const QString& cell) {
            QStringList out;
            for (auto it = quoted.globalMatch(cell); it.hasNext();)
                out << it.next().captured(1);
            return out;
        };
        const QStringList package = names(cells.at(2));
        if (package.size() != 1) {
            rules.errors << QStringLiteral("row without one package: %1").arg(line);
            continue;
        }
        rules.Add(layerName, package.first(), names(cells.at(3)));
    }
    return rules;
}

// What is wrong with the table itself: unknown names, an include upwards,
// a lower layer naming a module.
QStringList layerViolations(const Rules& rules)
{
    QStringList out = rules.errors;
    for (auto it = rules.allowed.cbegin(); it != rules.allowed.cend(); ++it) {
        const bool tests = it.key().endsWith(QLatin1String("/tests"));
        const QString from = tests ? it.key().chopped(6) : it.key();
        if (!rules.layer.contains(from)) {
            out << QStringLiteral("%1: no such package").arg(it.key());
            continue;
        }
        for (const QString& to : it.value()) {
            if (!rules.layer.contains(to)) {
                out << QStringLiteral("%1 names %2: no such package").arg(it.key(), to);
                continue;
            }
            if (tests)
                continue;
            const QString& a = rules.layer.value(from);
            const QString& b = rules.layer.value(to);
            if (isModule(b) && rank(a) < rank(b))
                out << QStringLiteral("%1 (%2) may never include the module %3").arg(from, a, to);
            else if (rank(b) > rank(a))
                out << QStringLiteral("%1 (%2) includes %3 of the higher layer %4").arg(from, a, to, b);
        }
    }
    for (auto it = rules.publicHeaders.cbegin(); it != rules.publicHeaders.cend(); ++it)
        if (!isModule(rules.layer.value(it.key())))
            out << QStringLiteral("public headers of %1, which is no module").arg(it.key());
    return out;
}

// Empty when the file `from` (a path of the tree) may include `header`.
QString checkInclude(const Rules& rules, const QString& from, const QString& header)
{
    const QString source = rules.PackageOf(from);
    if (source.isEmpty())
        return QStringLiteral("%1 lies in no package").arg(from);
    if (!header.contains(QLatin1Char('/')))
        return {}; // beside the file, in its own folder
    const QString target = rules.PackageOf(header);
    if (target.isEmpty())
        return QStringLiteral("%1 includes %2, which lies in no package").arg(from, header);
    if (target == source)
        return {};
    QSet<QString> allowed = rules.allowed.value(source);
    if (from.mid(source.size() + 1).startsWith(QLatin1String("tests/")))
        allowed += rules.allowed.value(source + QStringLiteral("/tests")) + QSet<QString>{source, QStringLiteral("testsupport")};
    if (!allowed.contains(target))
        return QStringLiteral("%1 includes %2: %3 may not include %4").arg(from, header, source, target);
    if (isModule(rules.layer.value(source)) && isModule(rules.layer.value(target))
        && !rules.publicHeaders.value(target).contains(header.mid(target.size() + 1)))
        return QStringLiteral("%1 includes %2, a private header of the module %3").arg(from, header, target);
    return {};
}

// Every #include "..." of the C++ files under root, checked; the build
// folders and hidden folders are left out.
QStringList includeViolations(const Rules& rules, const QString& root)
{
    QStringList out;
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList folders = {QString()};
    while (!folders.isEmpty()) {
        const QString rel = folders.takeFirst();
        const QDir dir(root + QLatin1Char('/') + rel);
        const QString prefix = rel.isEmpty() ? QString() : rel + QLatin1Char('/');
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!sub.startsWith(QLatin1Char('.')) && !(rel.isEmpty() && sub.startsWith(QLatin1String("build"))))
                folders << prefix + sub;
        for (const QString& name : dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                out << QStringLiteral("%1%2 cannot be read").arg(prefix, name);
                continue;
            }
            QTextStream in(&file);
            for (int line = 1; !in.atEnd(); ++line) {
                const auto m = include.match(in.readLine());
                if (!m.hasMatch())
                    continue;
                const QString problem = checkInclude(rules, prefix + name, m.captured(1));
                if (!problem.isEmpty())
                    out << QStringLiteral("%1 (line %2)").arg(problem).arg(line);
            }
        }
    }
    return out;
}

QString readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

std::string joined(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

void write(const QTemporaryDir& dir, const QString& path, const QString& text)
{
    QDir(dir.path()).mkpath(QFileInfo(path).path());
    QFile f(dir.filePath(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write(text.toUtf8());
}

} // namespace

TEST(QxIncludeRulesTest, EveryIncludeOfTheTreeFollowsTheTable)
{
    const Rules rules = parseRules(readAll(kRulesFile));
    ASSERT_TRUE(rules.errors.isEmpty()) << joined(rules.errors);
    const QStringList problems = includeViolations(rules, QStringLiteral(QX_SOURCE_DIR));
    EXPECT_TRUE(problems.isEmpty()) << joined(problems);
}

TEST(QxIncludeRulesTest, TheTableKeepsTheLayersAndArchitectureMdAgrees)
{
    const Rules rules = parseRules(readAll(kRulesFile));
    const QStringList problems = layerViolations(rules);
    EXPECT_TRUE(problems.isEmpty()) << joined(problems);

    const Rules described = parseArchitecture(readAll(kArchitectureFile));
    ASSERT_TRUE(described.errors.isEmpty()) << joined(described.errors);
    EXPECT_TRUE(described == rules) << "ARCHITECTURE.md and tests/include-rules.txt name different rules";
    for (auto it = rules.allowed.cbegin(); it != rules.allowed.cend(); ++it)
        EXPECT_EQ(described.allowed.value(it.key()), it.value()) << it.key().toStdString();
}

// The check itself, on a small tree of its own: what it must refuse and what
// it must let through.
TEST(QxIncludeRulesTest, RefusesEdgesOutsideTheTable)
{
    const Rules rules = parseRules(QStringLiteral("framework fw\n"
                                                  "module m1 fw\n"
                                                  "module m2 fw m1\n"
                                                  "test testsupport fw\n"
                                                  "public m1 api.h\n"));
    ASSERT_TRUE(layerViolations(rules).isEmpty()) << joined(layerViolations(rules));
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    write(tree, QStringLiteral("fw/Base.h"), QStringLiteral("#include <QString>\n#include \"fw/Other.h\"\n"));
    write(tree, QStringLiteral("fw/Up.cpp"), QStringLiteral("#include \"m1/api.h\"\n"));
    write(tree, QStringLiteral("m1/api.h"), QStringLiteral("#include \"fw/Base.h\"\n#include \"Local.h\"\n"));
    write(tree, QStringLiteral("m1/tests/T.cpp"), QStringLiteral("#include \"testsupport/Fixture.h\"\n#include \"m1/impl.h\"\n"));
    write(tree, QStringLiteral("m2/Uses.cpp"), QStringLiteral("#include \"m1/api.h\"\n  #  include \"m1/impl.h\"\n"));
    write(tree, QStringLiteral("m2/Stray.cpp"), QStringLiteral("#include \"nowhere/X.h\"\n"));
    write(tree, QStringLiteral("m1/Sibling.cpp"), QStringLiteral("#include \"m2/Uses.h\"\n"));
    write(tree, QStringLiteral("build/gen/Any.cpp"), QStringLiteral("#include \"m2/Uses.h\"\n"));

    QStringList problems = includeViolations(rules, tree.path());
    problems.sort();
    const QStringList expected = {
        QStringLiteral("fw/Up.cpp includes m1/api.h: fw may not include m1 (line 1)"),
        QStringLiteral("m1/Sibling.cpp includes m2/Uses.h: m1 may not include m2 (line 1)"),
        QStringLiteral("m2/Stray.cpp includes nowhere/X.h, which lies in no package (line 1)"),
        QStringLiteral("m2/Uses.cpp includes m1/impl.h, a private header of the module m1 (line 2)"),
    };
    EXPECT_EQ(problems, expected) << joined(problems);

    // A table that lets the framework reach a module, or a package reach up, is refused.
    const QStringList bad = layerViolations(parseRules(QStringLiteral("framework fw m1\nmodule m1 fw\nengine e m1\n"
                                                                      "core c fw\nsomething x\n")));
    EXPECT_EQ(bad.size(), 4) << joined(bad);
}
