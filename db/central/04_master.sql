-- The system tables that database administration reads, computed from the server's own accounts.
-- Every account name and role is one principal with a number derived from its name, so that it
-- stays the same while other accounts come and go; a login's suid and its user's uid are that
-- number, so that logins, users and role members refer to each other. Names compare as everywhere
-- else: without regard to case or trailing blanks.

CREATE OR REPLACE VIEW `master`.sysprincipals AS
SELECT d.name AS name,
       CAST(CRC32(LOWER(d.name)) & 2147483647 AS INT) AS uid,
       CAST(EXISTS (SELECT 1 FROM mysql.user r WHERE r.User = d.name AND r.is_role = 'Y') AS INT) AS isrole
  FROM (SELECT DISTINCT CONVERT(RTRIM(User) USING utf8mb4) COLLATE utf8mb4_general_ci AS name
          FROM mysql.user WHERE User <> '') d;

CREATE OR REPLACE VIEW `master`.syslogins AS
SELECT p.name AS name,
       p.name AS loginname,
       p.uid AS suid,
       CAST(EXISTS (SELECT 1 FROM mysql.user u
                     WHERE u.User = p.name AND u.Create_priv = 'Y') AS INT) AS dbcreator
  FROM `master`.sysprincipals p
 WHERE p.isrole = 0;

CREATE OR REPLACE VIEW `master`.sysusers AS
SELECT p.name AS name,
       p.uid AS uid,
       CASE WHEN p.isrole = 1 THEN NULL ELSE p.uid END AS suid,
       p.isrole AS issqlrole,
       1 - p.isrole AS islogin
  FROM `master`.sysprincipals p;

CREATE OR REPLACE VIEW `master`.sysmembers AS
SELECT DISTINCT m.uid AS memberuid, g.uid AS groupuid
  FROM mysql.roles_mapping rm
  JOIN `master`.sysprincipals m ON m.name = CONVERT(RTRIM(rm.User) USING utf8mb4)
  JOIN `master`.sysprincipals g ON g.name = CONVERT(RTRIM(rm.Role) USING utf8mb4);

-- Each account's rights on every database (Db NULL) or on the databases a name or pattern of
-- mysql.db matches: no more of the accounts than the timetable databases' own system views need,
-- so that the logins that make those views need no right on the server's account tables.
CREATE OR REPLACE VIEW `master`.sysrights AS
SELECT u.User AS User, CAST(NULL AS char(64)) AS Db, u.Select_priv, u.Insert_priv, u.Update_priv,
       u.Delete_priv, u.Create_priv, u.Drop_priv, u.Alter_priv
  FROM mysql.user u
 WHERE u.is_role = 'N'
UNION ALL
SELECT d.User, d.Db, d.Select_priv, d.Insert_priv, d.Update_priv, d.Delete_priv, d.Create_priv,
       d.Drop_priv, d.Alter_priv
  FROM mysql.db d;
