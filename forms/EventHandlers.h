#pragma once

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <functional>
#include <variant>
#include <vector>

class QObject;

// The program's event handlers as the forms layer knows them: a form class's handler table,
// handlers bound to a form, the events controls hold them in, and the one call into them.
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

// The one place where the forms layer calls into the program's event handlers. While the
// application object lives, whatever leaves the call is caught here and shown in its error
// display (TApplication::Errors), so that no exception unwinds through the toolkit's event
// dispatch; the event loop goes on. Without an application object it is not caught.
void CallEventHandler(const std::function<void()>& call);

// A control's event that passes the sender only, like a click: void Handler(QObject* Sender).
// Holds the form's handler that the stored layout bound to it, or nothing.
struct TNotifyEvent {
    NotifyCall handler;

    // Calls the handler, if one is bound, through CallEventHandler.
    void operator()(QObject* sender) const;
};

// The key press event of a value box: void Handler(QObject* Sender, char& Key). The handler
// may change the key; setting it to 0 discards the character.
struct TKeyPressEvent {
    KeyPressCall handler;

    void operator()(QObject* sender, char& key) const;
};

} // namespace forms

Q_DECLARE_METATYPE(forms::TNotifyEvent)
Q_DECLARE_METATYPE(forms::TKeyPressEvent)
