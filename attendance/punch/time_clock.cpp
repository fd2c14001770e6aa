#include "attendance/punch/time_clock.h"

namespace pelmo {

namespace {

// No driver: nothing can be reached, and the window says so instead of testing.
class NoTimeClock : public TimeClock {
public:
    bool available() const override { return false; }
    void disconnect() override {}
    bool connectCom(int, int, long) override { return false; }
    bool connectNet(const QString&, long) override { return false; }
};

NoTimeClock g_none;
TimeClock* g_current = nullptr;

QString serial(int port, int machine, long baud) {
    return QStringLiteral("com %1 %2 %3").arg(port).arg(machine).arg(baud);
}
QString network(const QString& address, long port) {
    return QStringLiteral("net %1 %2").arg(address).arg(port);
}

}  // namespace

TimeClock& TimeClock::current() { return g_current ? *g_current : g_none; }

TimeClock* TimeClock::install(TimeClock* driver) {
    TimeClock* before = g_current;
    g_current = driver;
    return before;
}

SimulatedTimeClock::SimulatedTimeClock() = default;

SimulatedTimeClock::~SimulatedTimeClock() {
    if (g_current == this) g_current = nullptr;
}

void SimulatedTimeClock::addSerialClock(int port, int machine, long baud) {
    m_reachable.insert(serial(port, machine, baud));
}

void SimulatedTimeClock::addNetworkClock(const QString& address, long port) {
    m_reachable.insert(network(address, port));
}

void SimulatedTimeClock::disconnect() { m_calls << QStringLiteral("disconnect"); }

bool SimulatedTimeClock::connectCom(int port, int machine, long baud) {
    m_calls << serial(port, machine, baud);
    return m_reachable.contains(serial(port, machine, baud));
}

bool SimulatedTimeClock::connectNet(const QString& address, long port) {
    m_calls << network(address, port);
    return m_reachable.contains(network(address, port));
}

}  // namespace pelmo
