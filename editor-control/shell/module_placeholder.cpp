// Replaced by the module start-up.
