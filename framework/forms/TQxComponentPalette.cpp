#include "framework/forms/TQxComponentPalette.h"

namespace Qx {

TQxComponentPalette& TQxComponentPalette::Instance()
{
    static TQxComponentPalette palette;
    return palette;
}

void TQxComponentPalette::RegisterComponents(const QString& page, const QStringList& classNames)
{
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const Page& p) { return p.name == page; });
    if (it == m_pages.end()) {
        m_pages.append(Page{page, {}});
        it = m_pages.end() - 1;
    }
    for (const QString& c : classNames)
        if (!it->classes.contains(c))
            it->classes.append(c);
}

void TQxComponentPalette::UnregisterComponents(const QStringList& classNames)
{
    for (Page& p : m_pages)
        for (const QString& c : classNames)
            p.classes.removeAll(c);
    for (const QString& c : classNames)
        m_images.remove(c);
    m_pages.removeIf([](const Page& p) { return p.classes.isEmpty(); });
}

QStringList TQxComponentPalette::Pages() const
{
    QStringList names;
    for (const Page& p : m_pages)
        names.append(p.name);
    return names;
}

QStringList TQxComponentPalette::Components(const QString& page) const
{
    for (const Page& p : m_pages)
        if (p.name == page)
            return p.classes;
    return {};
}

QString TQxComponentPalette::PageOf(const QString& className) const
{
    for (const Page& p : m_pages)
        if (p.classes.contains(className))
            return p.name;
    return {};
}

void TQxComponentPalette::SetComponentImage(const QString& className, const QImage& image)
{
    if (image.isNull())
        m_images.remove(className);
    else
        m_images.insert(className, image);
}

void RegisterComponents(const QString& page, const QStringList& classNames)
{
    TQxComponentPalette::Instance().RegisterComponents(page, classNames);
}

} // namespace Qx
