#include "engine/outlookbar/TmxOutlookBar.h"

#include "engine/outlookbar/TQxImageList.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Qx {

namespace {

constexpr int kLargeIcon = 32;

bool isEnter(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A header's title: Enter opens the header, as Space does.
class TOutlookHeaderTitle : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (isEnter(event))
            click();
        else
            QToolButton::keyPressEvent(event);
    }
};

} // namespace

TOutlookButton::TOutlookButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize({kLargeIcon, kLargeIcon});
    setAutoRaise(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(kLargeIcon + 34);
}

void TOutlookButton::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event))
        click();
    else
        QToolButton::keyPressEvent(event);
}

void TOutlookButton::SetLargeImages(TQxImageList* images)
{
    if (m_images)
        disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images)
        connect(images, &TQxImageList::Changed, this, &TOutlookButton::UpdateIcon);
    UpdateIcon();
}

void TOutlookButton::SetImageIndex(int index)
{
    m_imageIndex = index;
    UpdateIcon();
}

void TOutlookButton::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    setAutoRaise(transparent);
}

void TOutlookButton::UpdateIcon()
{
    setIcon(m_images ? m_images->Icon(m_imageIndex) : QIcon());
}

TmxOutlookBarHeader::TmxOutlookBarHeader(const QString& caption, TmxOutlookBar* bar)
    : QWidget(bar), m_bar(bar), m_title(new TOutlookHeaderTitle(this)), m_scroll(new QScrollArea(this)),
      m_client(new QWidget), m_buttons(new QWidget(m_client)), m_buttonLayout(new QVBoxLayout(m_buttons))
{
    setObjectName(QStringLiteral("mxOutlookBarHeader"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title->setText(caption);
    m_title->setObjectName(QStringLiteral("mxOutlookBarHeaderTitle"));
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_title->setMinimumHeight(26);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    connect(m_title, &QToolButton::clicked, this, [this] {
        m_bar->SetActiveHeader(this);
        emit Clicked();
    });
    layout->addWidget(m_title);

    auto* clientLayout = new QVBoxLayout(m_client);
    clientLayout->setContentsMargins(2, 2, 2, 2);
    clientLayout->addWidget(m_buttons);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setSpacing(2);
    m_buttonLayout->addStretch(1);
    m_scroll->setWidget(m_client);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);
    SetOpen(false);
}

QString TmxOutlookBarHeader::Caption() const { return m_title->text(); }
void TmxOutlookBarHeader::SetCaption(const QString& caption) { m_title->setText(caption); }

void TmxOutlookBarHeader::AddButton(TOutlookButton* button)
{
    // Before the closing stretch.
    m_buttonLayout->insertWidget(m_buttonLayout->count() - 1, button);
    button->show();
}

QList<TOutlookButton*> TmxOutlookBarHeader::Buttons() const
{
    QList<TOutlookButton*> list;
    for (int i = 0; i < m_buttonLayout->count(); ++i)
        if (auto* b = qobject_cast<TOutlookButton*>(m_buttonLayout->itemAt(i)->widget()))
            list.append(b);
    return list;
}

void TmxOutlookBarHeader::SetClientWidget(QWidget* widget)
{
    widget->setParent(m_client);
    static_cast<QVBoxLayout*>(m_client->layout())->addWidget(widget, 1);
    widget->show();
}

bool TmxOutlookBarHeader::IsActive() const { return m_bar->ActiveHeader() == this; }

void TmxOutlookBarHeader::SetOpen(bool open)
{
    m_scroll->setVisible(open);
    m_title->setCheckable(true);
    m_title->setChecked(open);
    auto* barLayout = static_cast<QVBoxLayout*>(m_bar->layout());
    barLayout->setStretchFactor(this, open ? 1 : 0);
}

TmxOutlookBar::TmxOutlookBar(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("mxOutlookBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

TmxOutlookBar::~TmxOutlookBar()
{
    // Headers die with the bar: no bookkeeping on the way out.
    for (TmxOutlookBarHeader* h : m_headers)
        disconnect(h, nullptr, this, nullptr);
}

TmxOutlookBarHeader* TmxOutlookBar::CreateHeader(const QString& caption)
{
    auto* header = new TmxOutlookBarHeader(caption, this);
    m_layout->insertWidget(m_layout->count() - 1, header);
    m_headers.append(header);
    connect(header, &QObject::destroyed, this, &TmxOutlookBar::HeaderGone);
    if (!m_active)
        SetActiveHeader(header);
    return header;
}

void TmxOutlookBar::SetActiveHeader(TmxOutlookBarHeader* header)
{
    if (header && !m_headers.contains(header))
        return;
    m_active = header;
    for (TmxOutlookBarHeader* h : m_headers)
        h->SetOpen(h == header);
    // The closing stretch only takes space while no header is open.
    m_layout->setStretch(m_layout->count() - 1, header ? 0 : 1);
    emit ActiveHeaderChanged(header);
}

void TmxOutlookBar::ClearHeaders()
{
    const QList<TmxOutlookBarHeader*> headers = m_headers;
    m_headers.clear();
    m_active = nullptr;
    for (TmxOutlookBarHeader* h : headers) {
        disconnect(h, nullptr, this, nullptr);
        delete h;
    }
    m_layout->setStretch(m_layout->count() - 1, 1);
}

void TmxOutlookBar::HeaderGone(QObject* header)
{
    // Called from destroyed(): the header is no longer a TmxOutlookBarHeader,
    // so compare addresses only.
    m_headers.removeIf([header](const TmxOutlookBarHeader* h) { return static_cast<const QObject*>(h) == header; });
    if (m_active == header)
        SetActiveHeader(m_headers.value(0));
}

} // namespace Qx
