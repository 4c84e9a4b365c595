#include "host/QxPluginManager.h"

#include "activations/QxModuleIntf.h"
#include "framework/QxExceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPluginLoader>
#include <QSet>

#include <algorithm>

namespace Qx {

struct QxPluginManager::Candidate {
    QString file;
    QJsonObject meta;
    std::shared_ptr<QPluginLoader> loader;
    QxPluginInfo info;
    bool refused = false;
};

QxPluginManager::QxPluginManager() = default;

QxPluginManager::~QxPluginManager()
{
    UnloadAll();
}

QString QxPluginManager::DefaultFolder()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib")).absolutePath();
}

bool QxPluginManager::Check(Candidate& c, const QList<Candidate>& all)
{
    const auto fail = [&](const QString& reason) {
        m_failures.append({c.file, reason});
        c.refused = true;
        return false;
    };
    if (c.meta.value(QStringLiteral("IID")).toString() != QLatin1String(QxModule_iid))
        return fail(QStringLiteral("interfaccia non riconosciuta"));
    const QJsonObject data = c.meta.value(QStringLiteral("MetaData")).toObject();
    c.info.file = c.file;
    c.info.id = data.value(QStringLiteral("id")).toString();
    c.info.name = data.value(QStringLiteral("name")).toString(c.info.id);
    c.info.icons = data.value(QStringLiteral("icons")).toObject();
    for (const QJsonValue& v : data.value(QStringLiteral("dependsOn")).toArray())
        c.info.dependsOn.append(v.toString());
    if (c.info.id.isEmpty())
        return fail(QStringLiteral("identificativo del modulo mancante"));
    const int version = data.value(QStringLiteral("apiVersion")).toInt(-1);
    if (version != QxModuleApiVersion)
        return fail(QStringLiteral("versione dell'interfaccia %1, attesa %2").arg(version).arg(QxModuleApiVersion));
    for (const Candidate& other : all)
        if (&other != &c && !other.refused && other.info.id == c.info.id && other.file < c.file)
            return fail(QStringLiteral("modulo \"%1\" già fornito da %2").arg(c.info.id, QFileInfo(other.file).fileName()));
    return true;
}

void QxPluginManager::LoadFolder(const QString& folder, TQxSQLConnection* connection)
{
    QList<Candidate> candidates;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("libqx_*.so")}, QDir::Files, QDir::Name)) {
        auto loader = std::make_shared<QPluginLoader>(f.absoluteFilePath());
        const QJsonObject meta = loader->metaData();
        if (meta.isEmpty()) {
            // A shared library of the suite is skipped; a file that is no
            // library at all is reported.
            QFile file(f.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly) || file.read(4) != QByteArray("\x7f" "ELF", 4))
                m_failures.append({f.absoluteFilePath(), QStringLiteral("il file non è una libreria valida")});
            continue;
        }
        candidates.append({f.absoluteFilePath(), meta, loader, {}, false});
    }
    for (Candidate& c : candidates)
        Check(c, candidates);
    // The bar shows the modules in the order their metadata asks (the
    // registry first), then by file name.
    const auto order = [](const Candidate& c) {
        return c.meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("order")).toInt(1000);
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Candidate& a, const Candidate& b) { return order(a) < order(b); });

    // Dependency order: a plug-in loads once everything it depends on has.
    QSet<QString> done;
    bool progress = true;
    while (progress) {
        progress = false;
        for (Candidate& c : candidates) {
            if (c.refused || done.contains(c.info.id))
                continue;
            bool ready = true;
            for (const QString& dep : c.info.dependsOn)
                ready = ready && done.contains(dep);
            if (!ready)
                continue;
            progress = true;
            done.insert(c.info.id);
            QObject* instance = c.loader->instance();
            auto* module = qobject_cast<IQxModule*>(instance);
            if (!module) {
                m_failures.append({c.file, c.loader->errorString()});
                c.refused = true;
                c.loader->unload();
                done.remove(c.info.id);
                continue;
            }
            try {
                module->Load(connection);
            } catch (const EQxBase& e) {
                m_failures.append({c.file, e.message()});
                c.refused = true;
                c.loader->unload();
                done.remove(c.info.id);
                continue;
            } catch (const std::exception& e) {
                m_failures.append({c.file, QString::fromUtf8(e.what())});
                c.refused = true;
                c.loader->unload();
                done.remove(c.info.id);
                continue;
            }
            c.info.module = module;
            m_loaded.append(c.info);
            m_loaders.append(c.loader);
        }
    }
    for (Candidate& c : candidates)
        if (!c.refused && !done.contains(c.info.id)) {
            QStringList missing;
            for (const QString& dep : c.info.dependsOn)
                if (!done.contains(dep))
                    missing.append(dep);
            m_failures.append({c.file, QStringLiteral("dipendenze non disponibili: %1").arg(missing.join(QStringLiteral(", ")))});
        }
}

void QxPluginManager::UnloadAll()
{
    while (!m_loaded.isEmpty()) {
        const QxPluginInfo info = m_loaded.takeLast();
        std::shared_ptr<QPluginLoader> loader = m_loaders.takeLast();
        try {
            info.module->Unload();
        } catch (const std::exception&) {
            // Unloading goes on: the process is leaving this module anyway.
        }
        loader->unload();
    }
}

QString QxPluginManager::FailureText() const
{
    if (m_failures.isEmpty())
        return {};
    QStringList lines{QStringLiteral("Alcuni moduli non sono stati caricati:")};
    for (const QxPluginFailure& f : m_failures)
        lines.append(QStringLiteral("• %1: %2").arg(QFileInfo(f.file).fileName(), f.reason));
    return lines.join(QLatin1Char('\n'));
}

} // namespace Qx
