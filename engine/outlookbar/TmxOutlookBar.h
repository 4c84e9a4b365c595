#pragma once
// An outlook-style bar: a column of headers, one open at a time. An open
// header shows its large-icon buttons (scrolling when they do not fit) or
// a widget that fills it, such as a tree.

#include "engine/outlookbar/qx_outlookbar_export.h"
#include "engine/outlookbar/TQxImageList.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace Qx {

class TmxOutlookBar;

// A large-icon button with its caption under the icon.
class QX_OUTLOOKBAR_EXPORT TOutlookButton : public QToolButton {
    Q_OBJECT
public:
    explicit TOutlookButton(QWidget* parent = nullptr);

    void SetLargeImages(TQxImageList* images);
    TQxImageList* LargeImages() const { return m_images; }
    void SetImageIndex(int index);
    int ImageIndex() const { return m_imageIndex; }
    // A transparent button draws no panel behind it.
    void SetTransparent(bool transparent);
    bool Transparent() const { return m_transparent; }

protected:
    // Enter opens the button's function, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateIcon();

    QPointer<TQxImageList> m_images;
    int m_imageIndex = -1;
    bool m_transparent = true;
};

class QX_OUTLOOKBAR_EXPORT TmxOutlookBarHeader : public QWidget {
    Q_OBJECT
public:
    TmxOutlookBarHeader(const QString& caption, TmxOutlookBar* bar);

    QString Caption() const;
    void SetCaption(const QString& caption);
    TmxOutlookBar* Bar() const { return m_bar; }

    // Puts a button at the end of the header's list.
    void AddButton(TOutlookButton* button);
    QList<TOutlookButton*> Buttons() const;
    // The area a filling widget (a tree) is placed in, through its layout.
    QWidget* ClientArea() const { return m_client; }
    // Places widget to fill the header.
    void SetClientWidget(QWidget* widget);

    bool IsActive() const;

signals:
    void Clicked();

private:
    friend class TmxOutlookBar;
    void SetOpen(bool open);

    TmxOutlookBar* m_bar;
    QToolButton* m_title;
    QScrollArea* m_scroll;
    QWidget* m_client;
    QWidget* m_buttons;
    QVBoxLayout* m_buttonLayout;
};

class QX_OUTLOOKBAR_EXPORT TmxOutlookBar : public QWidget {
    Q_OBJECT
public:
    explicit TmxOutlookBar(QWidget* parent = nullptr);
    ~TmxOutlookBar() override;

    void SetImages(TQxImageList* images) { m_images = images; }
    TQxImageList* Images() const { return m_images; }

    // Appends a header; the first one becomes the active one.
    TmxOutlookBarHeader* CreateHeader(const QString& caption);
    int HeaderCount() const { return int(m_headers.size()); }
    TmxOutlookBarHeader* Header(int index) const { return m_headers.value(index); }
    void SetActiveHeader(TmxOutlookBarHeader* header);
    TmxOutlookBarHeader* ActiveHeader() const { return m_active; }
    // Removes and frees every header with what it holds.
    void ClearHeaders();

    QSize sizeHint() const override { return {150, 400}; }

signals:
    void ActiveHeaderChanged(TmxOutlookBarHeader* header);

private:
    void HeaderGone(QObject* header);

    QPointer<TQxImageList> m_images;
    QList<TmxOutlookBarHeader*> m_headers;
    TmxOutlookBarHeader* m_active = nullptr;
    QVBoxLayout* m_layout;
};

} // namespace Qx
