#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <variant>
#include <vector>

class QObject;

namespace forms {

// What a handler takes. Each event of a control calls handlers of one signature.
enum class HandlerSignature {
    Notify,   // void Handler(QObject* Sender): a click
    KeyPress, // void Handler(QObject* Sender, char& Key): a typed character; 0 discards it
};

// A handler bound to one form object, called with the event's arguments.
using NotifyCall = std::function<void(QObject* sender)>;
using KeyPressCall = std::function<void(QObject* sender, char& key)>;
using BoundHandler = std::variant<NotifyCall, KeyPressCall>;

inline HandlerSignature SignatureOf(const BoundHandler& handler) {
    return std::holds_alternative<NotifyCall>(handler) ? HandlerSignature::Notify
                                                       : HandlerSignature::KeyPress;
}

// A form's handler under the name a stored layout binds it by.
struct NamedHandler {
    QString name;
    BoundHandler call;
};
using BoundHandlers = std::vector<NamedHandler>;

// One entry of a form class's handler table: the handler's name and a typed pointer to the
// member function, whose type is the handler's signature. A form class declares its table as
//
//   static const forms::FormHandler<TMyForm> Handlers[];
//   const forms::FormHandler<TMyForm> TMyForm::Handlers[] = {
//       {"ButtonClick", &TMyForm::ButtonClick},
//       {"BoxKeyPress", &TMyForm::BoxKeyPress},
//   };
//
// and hands it to TForm::DeclareHandlers in its constructor.
template <class Form> class FormHandler {
public:
    using NotifyMethod = void (Form::*)(QObject*);
    using KeyPressMethod = void (Form::*)(QObject*, char&);

    FormHandler(const char* name, NotifyMethod method) : name_(name), method_(method) {}
    FormHandler(const char* name, KeyPressMethod method) : name_(name), method_(method) {}

    QString Name() const { return QString::fromLatin1(name_); }

    // The handler as a call on the given form. The form may be destroyed before the call;
    // then nothing is called.
    BoundHandler Bind(Form* form) const {
        const QPointer<Form> target(form);
        if (const auto* notify = std::get_if<NotifyMethod>(&method_)) {
            return NotifyCall([target, method = *notify](QObject* sender) {
                if (target) {
                    (target.data()->*method)(sender);
                }
            });
        }
        return KeyPressCall(
            [target, method = std::get<KeyPressMethod>(method_)](QObject* sender, char& key) {
                if (target) {
                    (target.data()->*method)(sender, key);
                }
            });
    }

private:
    const char* name_;
    std::variant<NotifyMethod, KeyPressMethod> method_;
};

} // namespace forms
