-- Exclusive-use declarations of a company database, in schema dbo, for PostgreSQL in place of
-- SQL Server. SQL Server procedures become functions: each output and input-output parameter is
-- a result column of the same name, the return status the column return_value.
--
-- A workstation's marks are keyed by COMPUTERNAME (on the hosted edition the user's ID as ten
-- digits, then the computer). A declaration is refused while another workstation holds the same
-- process or the same data; the refusal names that workstation, its user and its process.

CREATE TABLE dbo.BUSYPROCESS (
  COMPUTERNAME varchar(40) NOT NULL PRIMARY KEY,
  USERNAME varchar(20) NOT NULL,
  PROCESSID integer NOT NULL,
  SUBPROCESSID integer NOT NULL,
  PROCESSNAME varchar(63) NOT NULL DEFAULT ''
);
CREATE TABLE dbo.BUSYDATA (
  COMPUTERNAME varchar(40) NOT NULL,
  USERNAME varchar(20) NOT NULL,
  USESASYSID integer NOT NULL,
  USEBOSYSID integer NOT NULL,
  USESTFID integer NOT NULL
);
CREATE TABLE dbo.BUSYTOWNDATA (
  COMPUTERNAME varchar(40) NOT NULL,
  USERNAME varchar(20) NOT NULL,
  USETOWNID integer NOT NULL
);
-- Names of the processes a declaration can name.
CREATE TABLE dbo.PROCESSNAME (
  PROCESSID integer NOT NULL,
  SUBPROCESSID integer NOT NULL,
  NAME varchar(63) NOT NULL,
  PRIMARY KEY (PROCESSID, SUBPROCESSID)
);
-- When a table was last changed in a way that makes readers load it again.
CREATE TABLE dbo.LOADTIME (
  TBLNAME varchar(40) NOT NULL PRIMARY KEY,
  LOADTIME timestamp(3) NOT NULL
);
CREATE TABLE dbo.TMPBANK (USERID integer NOT NULL, CODE integer NOT NULL);
CREATE TABLE dbo.TMPSHITEN (USERID integer NOT NULL, BANKID integer NOT NULL, CODE integer NOT NULL);
CREATE TABLE dbo.TMPSHIKAKU (USERID integer NOT NULL, CODE integer NOT NULL);
CREATE TABLE dbo.TMPSTAFF (USERID integer NOT NULL, STFNO integer NOT NULL);
-- Employees by name and birthday (yyyymmdd) for the duplicate test.
CREATE TABLE dbo.SAMESTAFF (STFNAME varchar(60) NOT NULL, BIRTHDAY varchar(8) NOT NULL);

CREATE FUNCTION dbo.WZ_DECLAREEXECPROCESS(INOUT ComputerName varchar, INOUT UserName varchar,
    INOUT ProcessID integer, INOUT SubProcessID integer, OUT ProcessName varchar, OUT return_value integer) AS $$
#variable_conflict use_variable
DECLARE
  other dbo.BUSYPROCESS%ROWTYPE;
BEGIN
  -- One workstation at a time: serialises declarations of this company.
  LOCK TABLE dbo.BUSYPROCESS IN SHARE ROW EXCLUSIVE MODE;
  SELECT * INTO other FROM dbo.BUSYPROCESS b
   WHERE b.PROCESSID = WZ_DECLAREEXECPROCESS.ProcessID AND b.SUBPROCESSID = WZ_DECLAREEXECPROCESS.SubProcessID
     AND b.COMPUTERNAME <> WZ_DECLAREEXECPROCESS.ComputerName
   LIMIT 1;
  IF FOUND THEN
    ComputerName := other.COMPUTERNAME;
    UserName := other.USERNAME;
    ProcessID := other.PROCESSID;
    SubProcessID := other.SUBPROCESSID;
    ProcessName := other.PROCESSNAME;
    return_value := 1;
    RETURN;
  END IF;
  ProcessName := coalesce((SELECT n.NAME FROM dbo.PROCESSNAME n
                            WHERE n.PROCESSID = WZ_DECLAREEXECPROCESS.ProcessID
                              AND n.SUBPROCESSID = WZ_DECLAREEXECPROCESS.SubProcessID), '');
  DELETE FROM dbo.BUSYPROCESS b WHERE b.COMPUTERNAME = WZ_DECLAREEXECPROCESS.ComputerName;
  INSERT INTO dbo.BUSYPROCESS VALUES (ComputerName, UserName, ProcessID, SubProcessID, ProcessName);
  return_value := 0;
END $$ LANGUAGE plpgsql;

CREATE FUNCTION dbo.WZ_UNDECLAREEXECPROCESS(ComputerName varchar) RETURNS void AS $$
  DELETE FROM dbo.BUSYPROCESS b WHERE b.COMPUTERNAME = WZ_UNDECLAREEXECPROCESS.ComputerName;
$$ LANGUAGE sql;

-- A refusal of data or town use names the holder and what it runs.
CREATE FUNCTION dbo.WZ_REFUSAL(ws varchar, wsUser varchar, OUT ComputerName varchar, OUT UserName varchar,
    OUT ProcessID integer, OUT SubProcessID integer, OUT ProcessName varchar, OUT return_value integer) AS $$
  SELECT ws, wsUser, coalesce(b.PROCESSID, -1), coalesce(b.SUBPROCESSID, -1), coalesce(b.PROCESSNAME, ''), 1
  FROM (SELECT 1) one LEFT JOIN dbo.BUSYPROCESS b ON b.COMPUTERNAME = ws
$$ LANGUAGE sql;

CREATE FUNCTION dbo.WZ_DECLAREUSEDATA(INOUT ComputerName varchar, INOUT UserName varchar,
    INOUT ProcessID integer, INOUT SubProcessID integer, OUT ProcessName varchar, OUT return_value integer,
    UseSaSysID integer, UseBoSysID integer, UseStfID integer) AS $$
#variable_conflict use_variable
DECLARE
  other dbo.BUSYDATA%ROWTYPE;
BEGIN
  LOCK TABLE dbo.BUSYDATA IN SHARE ROW EXCLUSIVE MODE;
  SELECT * INTO other FROM dbo.BUSYDATA d
   WHERE d.COMPUTERNAME <> WZ_DECLAREUSEDATA.ComputerName
     AND ((UseSaSysID > 0 AND d.USESASYSID = UseSaSysID) OR (UseBoSysID > 0 AND d.USEBOSYSID = UseBoSysID)
       OR (UseStfID > 0 AND d.USESTFID = UseStfID))
   LIMIT 1;
  IF FOUND THEN
    SELECT * INTO ComputerName, UserName, ProcessID, SubProcessID, ProcessName, return_value
      FROM dbo.WZ_REFUSAL(other.COMPUTERNAME, other.USERNAME);
    RETURN;
  END IF;
  INSERT INTO dbo.BUSYDATA VALUES (ComputerName, UserName, UseSaSysID, UseBoSysID, UseStfID);
  ProcessName := '';
  return_value := 0;
END $$ LANGUAGE plpgsql;

CREATE FUNCTION dbo.WZ_UNDECLAREUSEDATA(ComputerName varchar, UseSaSysID integer, UseBoSysID integer,
                                        UseStfID integer) RETURNS void AS $$
  DELETE FROM dbo.BUSYDATA d WHERE d.COMPUTERNAME = WZ_UNDECLAREUSEDATA.ComputerName
     AND d.USESASYSID = WZ_UNDECLAREUSEDATA.UseSaSysID AND d.USEBOSYSID = WZ_UNDECLAREUSEDATA.UseBoSysID
     AND d.USESTFID = WZ_UNDECLAREUSEDATA.UseStfID;
$$ LANGUAGE sql;

CREATE FUNCTION dbo.WZ_DECLAREUSETOWNDATA(INOUT ComputerName varchar, INOUT UserName varchar,
    INOUT ProcessID integer, INOUT SubProcessID integer, OUT ProcessName varchar, OUT return_value integer,
    UseTownID integer) AS $$
#variable_conflict use_variable
DECLARE
  other dbo.BUSYTOWNDATA%ROWTYPE;
BEGIN
  LOCK TABLE dbo.BUSYTOWNDATA IN SHARE ROW EXCLUSIVE MODE;
  SELECT * INTO other FROM dbo.BUSYTOWNDATA t
   WHERE t.COMPUTERNAME <> WZ_DECLAREUSETOWNDATA.ComputerName AND t.USETOWNID = UseTownID LIMIT 1;
  IF FOUND THEN
    SELECT * INTO ComputerName, UserName, ProcessID, SubProcessID, ProcessName, return_value
      FROM dbo.WZ_REFUSAL(other.COMPUTERNAME, other.USERNAME);
    RETURN;
  END IF;
  INSERT INTO dbo.BUSYTOWNDATA VALUES (ComputerName, UserName, UseTownID);
  ProcessName := '';
  return_value := 0;
END $$ LANGUAGE plpgsql;

CREATE FUNCTION dbo.WZ_UNDECLAREUSETOWNDATA(ComputerName varchar, UseTownID integer) RETURNS void AS $$
  DELETE FROM dbo.BUSYTOWNDATA t WHERE t.COMPUTERNAME = WZ_UNDECLAREUSETOWNDATA.ComputerName
     AND t.USETOWNID = WZ_UNDECLAREUSETOWNDATA.UseTownID;
$$ LANGUAGE sql;

-- The employee head list changed: its readers load it again.
CREATE FUNCTION dbo.WZ_CHGSTFHEAD() RETURNS void AS $$
  INSERT INTO dbo.LOADTIME VALUES ('STFHEAD', date_trunc('milliseconds', localtimestamp))
  ON CONFLICT (TBLNAME) DO UPDATE SET LOADTIME = EXCLUDED.LOADTIME;
$$ LANGUAGE sql;

CREATE FUNCTION dbo.WZ_GETLOADTIME(TblName varchar, OUT Year integer, OUT Month integer, OUT Day integer,
    OUT HH integer, OUT MM integer, OUT SS integer, OUT MS integer, OUT return_value integer) AS $$
  SELECT extract(year FROM t)::int, extract(month FROM t)::int, extract(day FROM t)::int, extract(hour FROM t)::int,
         extract(minute FROM t)::int, floor(extract(second FROM t))::int,
         (floor(extract(milliseconds FROM t))::int % 1000), CASE WHEN t IS NULL THEN 1 ELSE 0 END
  FROM (SELECT (SELECT l.LOADTIME FROM dbo.LOADTIME l WHERE l.TBLNAME = WZ_GETLOADTIME.TblName) AS t) one
$$ LANGUAGE sql;

-- 0 (reload) when the table changed after the given load time.
CREATE FUNCTION dbo.WZ_NEEDRELOAD(TblName varchar, Year integer, Month integer, Day integer, HH integer,
    MM integer, SS integer, MS integer, OUT return_value integer) AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM dbo.LOADTIME l WHERE l.TBLNAME = WZ_NEEDRELOAD.TblName
      AND l.LOADTIME > make_timestamp(Year, Month, Day, HH, MM, SS + MS / 1000.0)) THEN 0 ELSE 1 END
$$ LANGUAGE sql;

-- Work rows of a master import: Proc 'ADD' adds one row, 'CLEAR' removes the user's rows.
CREATE FUNCTION dbo.WZ_WORKTMPBANK(Proc varchar, UserID integer, Code integer, OUT return_value integer) AS $$
#variable_conflict use_variable
BEGIN
  IF upper(Proc) = 'ADD' THEN INSERT INTO dbo.TMPBANK VALUES (UserID, Code);
  ELSIF upper(Proc) = 'CLEAR' THEN DELETE FROM dbo.TMPBANK t WHERE t.USERID = WZ_WORKTMPBANK.UserID;
  ELSE return_value := 1; RETURN; END IF;
  return_value := 0;
END $$ LANGUAGE plpgsql;

CREATE FUNCTION dbo.WZ_WORKTMPSHITEN(Proc varchar, UserID integer, BankID integer, Code integer,
                                     OUT return_value integer) AS $$
#variable_conflict use_variable
BEGIN
  IF upper(Proc) = 'ADD' THEN INSERT INTO dbo.TMPSHITEN VALUES (UserID, BankID, Code);
  ELSIF upper(Proc) = 'CLEAR' THEN DELETE FROM dbo.TMPSHITEN t WHERE t.USERID = WZ_WORKTMPSHITEN.UserID;
  ELSE return_value := 1; RETURN; END IF;
  return_value := 0;
END $$ LANGUAGE plpgsql;

CREATE FUNCTION dbo.WZ_WORKTMPSHIKAKU(Proc varchar, UserID integer, Code integer, OUT return_value integer) AS $$
#variable_conflict use_variable
BEGIN
  IF upper(Proc) = 'ADD' THEN INSERT INTO dbo.TMPSHIKAKU VALUES (UserID, Code);
  ELSIF upper(Proc) = 'CLEAR' THEN DELETE FROM dbo.TMPSHIKAKU t WHERE t.USERID = WZ_WORKTMPSHIKAKU.UserID;
  ELSE return_value := 1; RETURN; END IF;
  return_value := 0;
END $$ LANGUAGE plpgsql;

CREATE FUNCTION dbo.WZ_WORKTMPSTAFF(Proc varchar, UserID integer, StfNo integer, OUT return_value integer) AS $$
#variable_conflict use_variable
BEGIN
  IF upper(Proc) = 'ADD' THEN INSERT INTO dbo.TMPSTAFF VALUES (UserID, StfNo);
  ELSIF upper(Proc) = 'CLEAR' THEN DELETE FROM dbo.TMPSTAFF t WHERE t.USERID = WZ_WORKTMPSTAFF.UserID;
  ELSE return_value := 1; RETURN; END IF;
  return_value := 0;
END $$ LANGUAGE plpgsql;

-- 0 when an employee of that name and birthday is already registered.
CREATE FUNCTION dbo.WZ_ISSAMESTAFF(StfName varchar, Birthday varchar, OUT return_value integer) AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM dbo.SAMESTAFF s WHERE s.STFNAME = WZ_ISSAMESTAFF.StfName
                                         AND s.BIRTHDAY = WZ_ISSAMESTAFF.Birthday)
         THEN 0 ELSE 1 END
$$ LANGUAGE sql;
