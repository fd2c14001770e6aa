#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace pelmo {

/// The control that talks to a time clock: one connection at a time, over a serial line or the network.
/// The device window reaches it only through these calls. A workstation without a driver has the "none"
/// control, which is not available and reaches no clock.
class TimeClock {
public:
    virtual ~TimeClock() = default;
    /// Whether a driver that can reach clocks is installed.
    virtual bool available() const = 0;
    /// Ends the connection made last, if any.
    virtual void disconnect() = 0;
    /// Connects to the clock with the machine number on the serial port at the baud rate; true when it
    /// answered.
    virtual bool connectCom(int port, int machine, long baud) = 0;
    /// Connects to the clock at the network address and port; true when it answered.
    virtual bool connectNet(const QString& address, long port) = 0;

    /// The control in use.
    static TimeClock& current();
    /// Installs a driver (not owned; nullptr: none). Returns the one installed before.
    static TimeClock* install(TimeClock* driver);
};

/// A clock driver without hardware: the clocks it reaches are listed, and every call is recorded. Tests
/// install it; a demonstration installation could too.
class SimulatedTimeClock : public TimeClock {
public:
    SimulatedTimeClock();
    ~SimulatedTimeClock() override;  // uninstalls itself when it is the one in use

    /// A serial clock that answers: port, machine number and baud rate as the call passes them.
    void addSerialClock(int port, int machine, long baud);
    /// A network clock that answers at the address and port.
    void addNetworkClock(const QString& address, long port);

    /// The calls made, in order: "disconnect", "com 1 2 9600", "net 192.168.1.20 4370".
    const QStringList& calls() const { return m_calls; }

    bool available() const override { return true; }
    void disconnect() override;
    bool connectCom(int port, int machine, long baud) override;
    bool connectNet(const QString& address, long port) override;

private:
    QSet<QString> m_reachable;
    QStringList m_calls;
};

}  // namespace pelmo
