#include "forms/LayoutParser.h"

#include <algorithm>
#include <optional>

namespace forms {

LayoutError::LayoutError(const QString& layout, int line, const QString& problem)
    : std::runtime_error(
          QStringLiteral("%1, line %2: %3").arg(layout).arg(line).arg(problem).toStdString()),
      line_(line) {}

namespace {

bool IsIdentifierStart(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A name: a letter or "_", then letters, digits or "_" (and "." where dotted is true).
bool IsIdentifier(QStringView s, bool dotted = false) {
    if (s.isEmpty() || !IsIdentifierStart(s[0])) {
        return false;
    }
    for (const QChar c : s) {
        if (!IsIdentifierStart(c) && !IsDigit(c) && !(dotted && c == QLatin1Char('.'))) {
            return false;
        }
    }
    return true;
}

// A whole number of at most nine digits, with an optional "-".
bool IsInteger(QStringView s) {
    const QStringView digits = s.startsWith(QLatin1Char('-')) ? s.mid(1) : s;
    return !digits.isEmpty() && digits.size() <= 9 &&
           std::all_of(digits.begin(), digits.end(), IsDigit);
}

class Parser {
public:
    Parser(const QString& text, const QString& layout)
        : lines_(text.split(QLatin1Char('\n'))), layout_(layout) {}

    ObjectNode ParseRoot() {
        const std::optional<ObjectNode> root = NextObjectHeader();
        if (!root) {
            Fail(lineNumber_, QStringLiteral("the layout holds no object"));
        }
        ObjectNode node = *root;
        ParseBody(node);
        QString rest;
        if (NextLine(rest)) {
            Fail(lineNumber_, QStringLiteral("cannot read '%1' after the form's end").arg(rest));
        }
        return node;
    }

private:
    [[noreturn]] void Fail(int line, const QString& problem) const {
        throw LayoutError(layout_, line, problem);
    }

    // The next line that is not blank or a comment, trimmed; false at the end.
    bool NextLine(QString& line) {
        while (next_ < lines_.size()) {
            line = lines_[next_].trimmed();
            ++next_;
            if (!line.isEmpty() && !line.startsWith(QStringLiteral("//"))) {
                lineNumber_ = static_cast<int>(next_);
                return true;
            }
        }
        return false; // lineNumber_ stays at the last line read
    }

    // "object Name: TClass"
    std::optional<ObjectNode> ParseHeader(const QString& line) const {
        const QString keyword = QStringLiteral("object");
        if (!line.startsWith(keyword) || line.size() == keyword.size() ||
            !line[keyword.size()].isSpace()) {
            return std::nullopt;
        }
        const QString rest = line.mid(keyword.size());
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        ObjectNode node;
        node.line = lineNumber_;
        node.name = rest.left(colon).trimmed();
        node.className = rest.mid(colon + 1).trimmed();
        if (colon < 0 || !IsIdentifier(node.name) || !IsIdentifier(node.className)) {
            return std::nullopt;
        }
        return node;
    }

    std::optional<ObjectNode> NextObjectHeader() {
        QString line;
        if (!NextLine(line)) {
            return std::nullopt;
        }
        std::optional<ObjectNode> node = ParseHeader(line);
        if (!node) {
            Fail(lineNumber_, QStringLiteral("cannot read '%1'").arg(line));
        }
        return node;
    }

    void ParseBody(ObjectNode& node) {
        QString line;
        while (NextLine(line)) {
            if (line == QStringLiteral("end")) {
                return;
            }
            if (std::optional<ObjectNode> child = ParseHeader(line)) {
                ParseBody(*child);
                node.children.append(*child);
                continue;
            }
            // "Name = value"; the name may be dotted ("Font.Height").
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString name = line.left(equals).trimmed();
            if (equals < 0 || !IsIdentifier(name, true)) {
                Fail(lineNumber_, QStringLiteral("cannot read '%1'").arg(line));
            }
            node.properties.append({lineNumber_, name, ParseValue(line.mid(equals + 1).trimmed())});
        }
        Fail(lineNumber_, QStringLiteral("object %1 has no 'end'").arg(node.name));
    }

    // A quoted text starting at position 0 of s; the position after it goes to end.
    QString ParseQuoted(const QString& s, qsizetype& end) const {
        QString text;
        qsizetype i = 1;
        while (i < s.size()) {
            if (s[i] == QLatin1Char('\'')) {
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                end = i + 1;
                return text;
            }
            text += s[i++];
        }
        Fail(lineNumber_, QStringLiteral("the text %1 has no closing quote").arg(s));
    }

    LayoutValue ParseValue(const QString& s) const {
        const QString imageStart = QStringLiteral("Image(");
        LayoutValue value;
        if (IsInteger(s)) {
            value.kind = LayoutValue::Kind::Integer;
            value.integer = s.toInt();
        } else if (s.startsWith(QLatin1Char('\''))) {
            qsizetype end = 0;
            value.kind = LayoutValue::Kind::String;
            value.text = ParseQuoted(s, end);
            if (end != s.size()) {
                Fail(lineNumber_,
                     QStringLiteral("cannot read '%1' after the text").arg(s.mid(end)));
            }
        } else if (IsIdentifier(s)) {
            value.kind = LayoutValue::Kind::Identifier;
            value.text = s;
        } else if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'))) {
            value.kind = LayoutValue::Kind::Set;
            const QString inner = s.mid(1, s.size() - 2).trimmed();
            if (!inner.isEmpty()) {
                for (const QString& item : inner.split(QLatin1Char(','))) {
                    const QString name = item.trimmed();
                    if (!IsIdentifier(name)) {
                        Fail(lineNumber_, QStringLiteral("cannot read the set %1").arg(s));
                    }
                    value.items.append(name);
                }
            }
        } else if (s.startsWith(imageStart) && s.endsWith(QLatin1Char(')'))) {
            const QString quoted =
                s.mid(imageStart.size(), s.size() - imageStart.size() - 1).trimmed();
            qsizetype end = 0;
            if (!quoted.startsWith(QLatin1Char('\''))) {
                Fail(lineNumber_, QStringLiteral("cannot read the picture %1").arg(s));
            }
            value.kind = LayoutValue::Kind::Image;
            value.text = ParseQuoted(quoted, end);
            if (end != quoted.size()) {
                Fail(lineNumber_, QStringLiteral("cannot read the picture %1").arg(s));
            }
        } else {
            Fail(lineNumber_, QStringLiteral("cannot read the value '%1'").arg(s));
        }
        return value;
    }

    QStringList lines_;
    QString layout_;
    qsizetype next_ = 0;
    int lineNumber_ = 0;
};

} // namespace

ObjectNode ParseLayout(const QString& text, const QString& layoutName) {
    return Parser(text, layoutName).ParseRoot();
}

} // namespace forms
