/*
 * Composes the bytes of one reply line. The body is the rule's raw bytes, else its raw text, else
 * a JSON object built from the outcome and the rule's overrides. Invalid UTF-8 is worked in after
 * that, and the line end comes last. With no rule, the result is the plain reply and an LF.
 */
#include "reply_line.h"

#include <QString>

#include <cstdio>
#include <string>

namespace agentsim {

namespace {

Json replyObject(const Json& id, const Outcome& outcome, const ReplyRule* rule) {
    Json reply = {{"id", id}, {"ok", outcome.ok}};
    if (outcome.ok) {
        reply["data"] = outcome.data;
    } else {
        reply["error"] = outcome.error;
    }
    if (rule == nullptr) {
        return reply;
    }
    // Changes the flag alone: the outcome's data or error stays, so a reply can say ok is false
    // and still carry data.
    if (rule->ok && !rule->data) {
        reply["ok"] = *rule->ok;
    }
    if (rule->data) {
        // Scripted data stands for a successful reply, whatever the command itself did.
        reply["ok"] = rule->ok ? *rule->ok : Json(true);
        reply.erase("error");
        reply["data"] = *rule->data;
    }
    // Comes after the data override, so it removes scripted data too.
    if (rule->omitData) {
        reply.erase("data");
    }
    return reply;
}

// Length as the client measures it: UTF-16 code units of the decoded text.
qsizetype utf16Length(const std::string& text) {
    // Differs from the byte count outside ASCII: "é" is two bytes but one unit.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size();
}

// Measures the reply with an empty pad first, so the member's own key and quotes count: 40 units
// bare and a target of 100 give 60 letters. The line end and any invalid bytes come on top of the
// target.
std::string padded(Json reply, std::int64_t targetLength) {
    reply["pad"] = "";
    const qsizetype bare = utf16Length(compact(reply));
    if (targetLength < bare) {
        std::fprintf(stderr,
                     "agent-sim: pad_to %lld is shorter than the reply (%lld); not padded\n",
                     static_cast<long long>(targetLength), static_cast<long long>(bare));
        reply.erase("pad");
        return compact(reply);
    }
    reply["pad"] = std::string(static_cast<std::size_t>(targetLength - bare), 'x');
    return compact(reply);
}

// Inserts the id as JSON text, so a string id brings its quotes. The search resumes behind the
// inserted text; otherwise an id containing "{id}" would be replaced without end.
QByteArray rawText(std::string text, const Json& id) {
    const std::string idText = compact(id);
    for (std::size_t at = text.find("{id}"); at != std::string::npos;
         at = text.find("{id}", at + idText.size())) {
        text.replace(at, 4, idText);
    }
    return QByteArray::fromStdString(text);
}

} // namespace

// A quote opens a member's value when the last non-blank character before it is a colon. In
// {"id":7,"data":"x"} both keys are skipped and the bytes land just before x.
QByteArray withInvalidUtf8(QByteArray line) {
    static const QByteArray invalid("\xFF\xFE", 2);
    char previous = '\0';
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (previous == ':') {
                line.insert(i + 1, invalid);
                return line;
            }
            // Skip the string (a key, or a value inside a list) up to its closing quote.
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // An escape spans two characters, so \" does not end the string.
                if (line[i] == '\\') {
                    ++i;
                }
            }
            previous = '"';
        } else if (c != ' ' && c != '\t') {
            previous = c;
        }
    }
    return line + invalid;
}

QByteArray composeReplyLine(const Json& id, const Outcome& outcome, const ReplyRule* rule) {
    QByteArray line;
    if (rule != nullptr && rule->rawBytes) {
        line = *rule->rawBytes;
    } else if (rule != nullptr && rule->raw) {
        line = rawText(*rule->raw, id);
    } else {
        // A scripted error replaces even a successful outcome. If the rule has data as well,
        // replyObject erases this error again.
        const Outcome effective =
            rule != nullptr && rule->error ? Outcome::failure(*rule->error) : outcome;
        const Json reply = replyObject(id, effective, rule);
        line = QByteArray::fromStdString(
            rule != nullptr && rule->padTo ? padded(reply, *rule->padTo) : compact(reply));
    }
    // Raw bytes go out exactly as the scenario gives them, apart from the line end added below.
    if (rule != nullptr && rule->invalidUtf8 && !rule->rawBytes) {
        line = withInvalidUtf8(line);
    }
    return line + QByteArray::fromStdString(rule != nullptr ? rule->lineEnd : "\n");
}

} // namespace agentsim
