// The boxes of the task schedule rules as a page shows them: a beep, the
// refusing page brought to the front of its sheet (the property sheet only),
// and a box owned by the page captioned "Error".
#pragma once

#include "ScheduleRules.h"

class CPropertyPage;

class PageScheduleQuestions : public ScheduleRuleQuestions {
public:
    // showPage: switch the sheet to the page before each box.
    PageScheduleQuestions(CPropertyPage* page, bool showPage) noexcept
        : m_page(page), m_bShowPage(showPage) {}
    void Refuse(UINT messageId) override;
    bool AskFullDayInterval() override;

private:
    void Prepare();
    CPropertyPage* m_page;
    bool m_bShowPage;
};
