#include "framework/QxScriptedMessages.h"

namespace Qx {

void QxScriptedMessageService::expect(const QString& fragment, int answer)
{
    m_script.append({fragment, false, answer, std::nullopt});
}

void QxScriptedMessageService::expectInput(const QString& fragment, std::optional<QString> answer)
{
    m_script.append({fragment, true, mrOk, std::move(answer)});
}

int QxScriptedMessageService::show(const QxMessage& message)
{
    m_shown.append(message.text);
    if (m_script.isEmpty() || m_script.first().isInput || !message.text.contains(m_script.first().fragment)) {
        m_unexpected.append(message.text);
        return mrCancel;
    }
    return m_script.takeFirst().answer;
}

bool QxScriptedMessageService::input(const QString&, const QString& prompt, QString& value)
{
    m_shown.append(prompt);
    if (m_script.isEmpty() || !m_script.first().isInput || !prompt.contains(m_script.first().fragment)) {
        m_unexpected.append(prompt);
        return false;
    }
    const Step step = m_script.takeFirst();
    if (!step.text)
        return false;
    value = *step.text;
    return true;
}

QStringList QxScriptedMessageService::pending() const
{
    QStringList out;
    for (const Step& s : m_script)
        out.append(s.fragment);
    return out;
}

QxScriptedMessagesScope::QxScriptedMessagesScope()
{
    auto service = std::make_unique<QxScriptedMessageService>();
    m_service = service.get();
    m_previous = QxInstallMessageService(std::move(service));
}

QxScriptedMessagesScope::~QxScriptedMessagesScope()
{
    QxInstallMessageService(std::move(m_previous));
}

} // namespace Qx
