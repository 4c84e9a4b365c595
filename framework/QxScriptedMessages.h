#pragma once
// A message service that answers from a script: each expected message is
// matched by a fragment of its text, in order. Anything shown that was not
// expected is recorded, so a test can fail on it.

#include "framework/qx_framework_export.h"
#include "framework/QxMessages.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace Qx {

class QX_FRAMEWORK_EXPORT QxScriptedMessageService final : public IQxMessageService {
public:
    // The next message must contain fragment; it is answered with answer.
    void expect(const QString& fragment, int answer = mrOk);
    // The next input prompt must contain fragment; nullopt cancels it.
    void expectInput(const QString& fragment, std::optional<QString> answer);

    int show(const QxMessage& message) override;
    bool input(const QString& title, const QString& prompt, QString& value) override;

    QStringList shown() const { return m_shown; }
    QStringList unexpected() const { return m_unexpected; }
    // Expectations left unanswered.
    QStringList pending() const;

private:
    struct Step {
        QString fragment;
        bool isInput = false;
        int answer = mrOk;
        std::optional<QString> text;
    };
    QList<Step> m_script;
    QStringList m_shown;
    QStringList m_unexpected;
};

// Installs a scripted service for the life of the scope and puts the
// previous one back afterwards.
class QX_FRAMEWORK_EXPORT QxScriptedMessagesScope {
public:
    QxScriptedMessagesScope();
    ~QxScriptedMessagesScope();
    QxScriptedMessagesScope(const QxScriptedMessagesScope&) = delete;
    QxScriptedMessagesScope& operator=(const QxScriptedMessagesScope&) = delete;
    QxScriptedMessageService& service() { return *m_service; }
    QxScriptedMessageService* operator->() { return m_service; }

private:
    QxScriptedMessageService* m_service;
    std::unique_ptr<IQxMessageService> m_previous;
};

} // namespace Qx
