#pragma once

#include <QByteArray>
#include <QString>

// The sign-in page's words in the client's four languages, and the choice among them from what
// the browser asks for.
namespace agentsim {

enum class PageLanguage { English, Chinese, Persian, Arabic };

enum class PageText {
    SignInTitle,
    SignInAsks, // %1: the name of the program asking, such as "Travaline for Linux"
    Deny,
    Allow,
    DemoNote,
    AllowedTitle,
    AllowedText,
    DeniedTitle,
    DeniedText,
    ReturnNote,
    OpenTravaline,
    SignedInTitle,
    SignedInText,
    DeniedDoneText,
    EndedTitle,
    EndedText,
    UnavailableTitle,
    UnavailableText,
    InvalidTitle,
    InvalidText,
    WrongAddressTitle,
    WrongAddressText, // %1: the page's origin
    NotAllowedTitle,
    ForeignPost,
    UsePage,
    NoPostedData,
    NoDecisionTitle,
    NoDecisionText,
    UnreadableTitle,
    UnreadableText,
    NotDemoTitle,
    NotDemoText,
    NotFoundTitle,
    NotFoundText,
};

// The language of the browser's most preferred one among the four, by the weights of an
// Accept-Language header; English when it names none of them.
PageLanguage negotiatePageLanguage(const QByteArray& acceptLanguage);

// "en", "zh", "fa" or "ar", as the page's lang attribute and Content-Language header.
const char* languageTag(PageLanguage language);

bool isRightToLeft(PageLanguage language);

QString pageText(PageText text, PageLanguage language);

// The program that asks for the sign-in, named for the system this agent runs on.
QString askingProgram(PageLanguage language);

} // namespace agentsim
