-- Passwords are checked by the client (PasswordHash), never by the server: the function that once
-- compared a typed password here is removed from databases that still have it.
DROP FUNCTION IF EXISTS PasswordMatches;
