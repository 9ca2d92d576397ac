#pragma once
// Whether the program can open its windows at all, asked before the
// QApplication is made: when Qt's platform cannot connect, Qt ends the
// process with an abort and advice about reinstalling that names no cause,
// and a server that accepts the connection but never answers holds it for
// good.
#include <QString>

struct xcb_connection_t;

class TDisplayCheck {
public:
    // Checks at once. The X connection it made stays open until Release(),
    // so that it is not the last client to leave a server that resets then
    // (as xvfb-run starts it) just as Qt connects.
    TDisplayCheck(int argc, const char* const* argv);
    ~TDisplayCheck();
    TDisplayCheck(const TDisplayCheck&) = delete;
    TDisplayCheck& operator=(const TDisplayCheck&) = delete;

    // Empty when a display answers, or when the platform asked for needs none
    // (QT_QPA_PLATFORM or -platform naming offscreen, vnc...). Otherwise one
    // sentence: which display could not be opened and what to set.
    const QString& Problem() const { return problem_; }

    // The check's connection to the X display, until Release(); null where
    // none was made.
    xcb_connection_t* Connection() const { return connection_; }

    // Qt has made its own connection: the check's may go.
    void Release();

private:
    QString problem_;
    xcb_connection_t* connection_ = nullptr;
};
