#pragma once
// The component palette of the form designer: pages by name, each with its
// component classes in registration order. Design-time packages fill it from
// their Register() functions, with the palette picture of each class.

#include "framework/forms/qx_forms_export.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QVector>

namespace Qx {

class QX_FORMS_EXPORT TQxComponentPalette {
public:
    static TQxComponentPalette& Instance();

    // Appends the classes to the page (created at the end when new); a class
    // already on the page keeps its first place.
    void RegisterComponents(const QString& page, const QStringList& classNames);
    // Removes the classes from every page; pages left empty disappear.
    void UnregisterComponents(const QStringList& classNames);
    QStringList Pages() const;
    QStringList Components(const QString& page) const;
    // The page holding a class; empty when none.
    QString PageOf(const QString& className) const;
    // The palette picture of a class (24 x 24 in the designer); a null image
    // when the package gave none.
    void SetComponentImage(const QString& className, const QImage& image);
    QImage ComponentImage(const QString& className) const { return m_images.value(className); }
    void Clear()
    {
        m_pages.clear();
        m_images.clear();
    }

private:
    TQxComponentPalette() = default;
    struct Page {
        QString name;
        QStringList classes;
    };
    QVector<Page> m_pages;
    QHash<QString, QImage> m_images;
};

// The design-time registration call, named as the original's.
QX_FORMS_EXPORT void RegisterComponents(const QString& page, const QStringList& classNames);

} // namespace Qx
