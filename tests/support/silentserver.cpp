#include "support/silentserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelmo::test {

SilentServer::SilentServer() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    // The kernel completes each connection in the listen queue; nothing ever reads or writes on it.
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_socket, 16) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    m_port = ntohs(a.sin_port);
}

SilentServer::~SilentServer() {
    if (m_socket >= 0) ::close(m_socket);
}

}  // namespace pelmo::test
