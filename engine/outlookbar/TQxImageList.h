#pragma once
// An ordered list of icons addressed by index: the activation images of
// the host, which buttons of the outlook bar and child forms draw from.

#include "engine/outlookbar/qx_outlookbar_export.h"

#include <QIcon>
#include <QList>
#include <QObject>

namespace Qx {

class QX_OUTLOOKBAR_EXPORT TQxImageList : public QObject {
    Q_OBJECT
public:
    explicit TQxImageList(QObject* parent = nullptr) : QObject(parent) {}

    int Add(const QIcon& icon)
    {
        m_icons.append(icon);
        emit Changed();
        return int(m_icons.size()) - 1;
    }
    int Count() const { return int(m_icons.size()); }
    // A null icon outside the list (an image index of -1 means none).
    QIcon Icon(int index) const { return index >= 0 && index < m_icons.size() ? m_icons.at(index) : QIcon(); }
    void Clear()
    {
        m_icons.clear();
        emit Changed();
    }

signals:
    void Changed();

private:
    QList<QIcon> m_icons;
};

} // namespace Qx
