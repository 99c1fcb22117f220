// The product's addresses on the web: the maker's web site, the product's
// page, the second home page and the support mailbox. They are this build's
// configuration; the web commands of the main window and the About box's
// links take them from here.
#pragma once

#include <string>

inline constexpr char kMakerWebSite[] = "https://www.dovrin.com/";
inline constexpr char kProductPage[] = "https://www.dovrin.com/zub/";
inline constexpr char kHomePage[] = "https://www.dovrin.com/home/";
inline constexpr char kSupportAddress[] = "support@dovrin.com";

// A "mailto:" link to the support address with the subject line. A link
// holds no blanks, so each blank of the subject becomes "%20".
inline std::string SupportMailLink(const char* subject)
{
    std::string link = std::string("mailto:") + kSupportAddress + "?subject=";
    for (const char* c = subject; *c != '\0'; ++c) {
        if (*c == ' ')
            link += "%20";
        else
            link += *c;
    }
    return link;
}
