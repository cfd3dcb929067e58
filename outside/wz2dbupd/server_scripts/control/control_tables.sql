-- The hosted edition's control database "DqrAspMenuCTRL" (schema dbo), the tables the library
-- reads and writes, for PostgreSQL in place of SQL Server. Keys are texts: group "%.6d",
-- product "00205442", company "%.3d".

CREATE TABLE dbo.CT_R_USER2CPNY (
  SEQ_USER integer NOT NULL, CD_CPNYGR varchar(6) NOT NULL, CD_PRODUCT varchar(8) NOT NULL, CD_CPNY varchar(3) NOT NULL,
  PRIMARY KEY (SEQ_USER, CD_CPNYGR, CD_PRODUCT, CD_CPNY));
CREATE TABLE dbo.CT_M_CPNY (
  CD_CPNYGR varchar(6) NOT NULL, CD_PRODUCT varchar(8) NOT NULL, CD_CPNY varchar(3) NOT NULL,
  NM_CPNY varchar(100), CD_AO integer, SIZE_DB integer, IS_LAUNCHED integer,
  PRIMARY KEY (CD_CPNYGR, CD_PRODUCT, CD_CPNY));
CREATE TABLE dbo.CT_T_CPNYTERMINATE (
  CD_CPNYGR varchar(6) NOT NULL, CD_PRODUCT varchar(8) NOT NULL, CD_CPNY varchar(3) NOT NULL,
  YMD_TERMINATE integer NOT NULL);
CREATE TABLE dbo.CT_M_CONNECTION (
  CD_CPNYGR varchar(6) NOT NULL, CD_PRODUCT varchar(8) NOT NULL, CD_CPNY varchar(3) NOT NULL,
  NM_DBSERVER varchar(128) NOT NULL, NM_INSTANCE varchar(128) NOT NULL, NM_DB varchar(128) NOT NULL, DRV varchar(10),
  PRIMARY KEY (CD_CPNYGR, CD_PRODUCT, CD_CPNY));
CREATE TABLE dbo.CT_M_DBSVR (
  NM_DBSERVER varchar(128) NOT NULL, NM_INSTANCE varchar(128) NOT NULL, NM_DBUSER varchar(128), PWD_DBUSER varchar(128),
  PRIMARY KEY (NM_DBSERVER, NM_INSTANCE));
