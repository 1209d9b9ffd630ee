#pragma once
// Runs steps of a procedure whose failures are skipped, keeping the number
// and text of the most recent failure for the caller to record.

#include "platform/AppError.h"

#include <QString>

#include <exception>

class ErrTrap {
public:
    template <class F>
    void run(F&& step)
    {
        try {
            step();
        } catch (const AppError& e) {
            m_number = e.number();
            m_text = e.description();
        } catch (const std::exception& e) {
            m_number = 5;
            m_text = QString::fromUtf8(e.what());
        }
    }

    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number = 0;
    QString m_text;
};
