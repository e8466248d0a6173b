#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// Every error the toolkit raises carries its class name, because the
// top-level failure box names it beside the message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
    virtual QString className() const { return QStringLiteral("Error"); }
};

#define PLATFORM_ERROR_CLASS(Name)                                                                 \
    class Name : public Error {                                                                    \
    public:                                                                                        \
        using Error::Error;                                                                        \
        QString className() const override { return QStringLiteral(#Name); }                       \
    }

// Text that does not read as a number.
PLATFORM_ERROR_CLASS(ConvertError);
// Anything the database engine refuses.
PLATFORM_ERROR_CLASS(DatabaseError);
// A file that cannot be opened or read.
PLATFORM_ERROR_CLASS(FileError);
// A device (audio) that cannot be opened.
PLATFORM_ERROR_CLASS(DeviceError);
// A control used in a way it does not allow.
PLATFORM_ERROR_CLASS(InvalidOperation);

#undef PLATFORM_ERROR_CLASS

} // namespace platform
