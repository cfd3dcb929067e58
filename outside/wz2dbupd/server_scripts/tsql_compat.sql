-- The functions of SQL Server that the library's statement texts call, in schema dbo (first on the
-- search path), so the same texts run on this server unchanged. Run on every server database.
CREATE OR REPLACE FUNCTION dbo.isnull(value anycompatible, replacement anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE AS 'SELECT COALESCE(value, replacement)';

-- SQL Server's getdate() is the local time without a zone.
CREATE OR REPLACE FUNCTION dbo.getdate() RETURNS timestamp
  LANGUAGE sql STABLE AS 'SELECT LOCALTIMESTAMP';

-- len() leaves trailing blanks out, as SQL Server does.
CREATE OR REPLACE FUNCTION dbo.len(value text) RETURNS integer
  LANGUAGE sql IMMUTABLE AS 'SELECT char_length(rtrim(value))';

-- SQL Server compares texts without regard to case by default; the columns that hold names typed
-- by users (logins, user names) get this collation.
DO $$BEGIN
  CREATE COLLATION dbo.ci (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
EXCEPTION WHEN duplicate_object THEN NULL;
END$$;
