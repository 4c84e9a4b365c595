#pragma once
// Fixture of the filter wizard's tests: the demo school (its pupils placed
// in the classes of two years, parents, staff) filled once per test program
// into its own database, a registry data module on it per test, the current
// institute and years set as the office works, and helpers that walk the
// wizard as the user does and run the filter it produces.

#include "framework/QxScriptedMessages.h"
#include "framework/TQxSQLConnection.h"
#include "institute/QxDemoData.h"
#include "persons/data/kbaDDB.h"
#include "persons/ui/kbaFmAnaFilter.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace Qx::Test {

class AnaFilterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static TQxSQLConnection& Conn() { return *s_connection; }
    static const QxDemoSchool& School() { return s_school; }
    TdmModAnaDB& Dm() { return *m_dm; }
    QxScriptedMessageService& Messages() { return m_scope->service(); }

    // A wizard for the categories, shown and settled on its first step.
    Kba::TfmAnaFilter& Open(const TAnaFilterCAGs& cags, const TAnaFilterSpecList& specifics = {});
    Kba::TfmAnaFilter& Wizard() { return *m_wizard; }
    // Runs the idle work (step skipping) until nothing is pending.
    void Settle();
    void Next();
    void Prior();
    int Page() const;
    // Picks the row of the category in the category grid.
    void ChooseCategory(int cagId);
    // "Nessuna condizione" (0) or "Imponi condizioni" (1).
    void ChooseConditions(int item);
    // Goes on until the final page; returns the pages met on the way.
    QList<int> WalkToEnd();
    // "Applica" on the final page: the filter, when accepted.
    TAnaFilter ApplyFilter();

    // The keys listed by the filter, run as the registry runs it.
    QSet<int> Rows(const TAnaFilter& filter);
    // Keys returned by a select whose first column is the person's key.
    static QSet<int> Keys(const QString& sql, const QVariantList& params = {});
    // The lines of the summary as NAME=value.
    QStringList SummaryLines() const;

private:
    static TQxSQLConnection* s_connection;
    static QxDemoSchool s_school;
    std::unique_ptr<QxScriptedMessagesScope> m_scope;
    std::unique_ptr<TdmModAnaDB> m_dm;
    std::unique_ptr<Kba::TfmAnaFilter> m_wizard;
};

// Settings of one category for the wizard.
TAnaFilterSpecList Specifics(TAnaFilterCAG cag, TAnaFilterSpecifics set);

} // namespace Qx::Test
