// Module-form services.
