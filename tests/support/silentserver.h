#pragma once

namespace pelmo::test {

/// A server on the loopback (127.0.0.1, a port the system gives) that takes connections and never
/// answers: a database server that does not answer, as a client sees it. The connections wait in its
/// queue; it closes with them when it goes.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    /// Its port; 0 when it could not listen.
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

}  // namespace pelmo::test
