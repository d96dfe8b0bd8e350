#pragma once
// Builds the PAF-ECF registers of an issued invoice: the J1 register of the
// document and one J2 register per item, each saved with its mirror, the MD5
// digest of a fixed text of the register as built (label and value lines,
// numbers with Brazilian separators and dates "dd/mm/yyyy" whatever the
// workstation's settings). Works on the shared connection.
//
// The registers and their mirrors are written in one transaction: the
// caller's when it holds one on the shared connection, otherwise one of its
// own, committed at the end and rolled back on any failure. Two workstations
// building one invoice's registers at once take turns on the invoice's row:
// the second builds after the first has committed (keeping the Ids), or, in
// a transaction of its caller, fails whole with a message saying so.
#include "commerce/ecf/UEcfRegistros.h"
#include <QString>
#include <QStringList>

class TConexaoBanco;

class TRegistrosECFBO {
public:
  static TRegistrosECFBO* getInstancia();

  // Builds and saves the registers of the invoice of branch, number and
  // series (the series as stored). Fails, writing nothing, when the invoice
  // is missing, has more than 999 items, or a register cannot be saved whole.
  void GerarRegistrosJ1J2(const QString& codempresa, const QString& numnf, const QString& serie);

  // Saves one register and its mirror, the digest of the register as given,
  // under the Id the database gave it (read back into the register; 0 when
  // the register cannot be found again). Runs in the caller's transaction.
  void GravarRegistroJ1(TEcf_registroj1& registro);
  void GravarRegistroJ2(TEcf_registroj2& registro);

  // The digest of a register's text (its values as held).
  QString GerarMD5RegistroJ1(const TEcf_registroj1& registro) const;
  QString GerarMD5RegistroJ2(const TEcf_registroj2& registro) const;
  // The lines of that text, in order.
  static QStringList LinhasRegistroJ1(const TEcf_registroj1& registro);
  static QStringList LinhasRegistroJ2(const TEcf_registroj2& registro);

  // The Id of a saved register; 0 when there is none.
  int BuscarIdRegistroJ1(const QString& codempresa, const QString& numnotafiscal, const QString& serienotafiscal);
  int BuscarIdRegistroJ2(const QString& codempresa, const QString& numnotafiscal, const QString& serienotafiscal,
                         const QString& item);

  void GravarEspelhoJ1(int id, const QString& md5);
  void GravarEspelhoJ2(int id, const QString& md5);

  // The partial totalizer of a tax-situation code: "0400" and "040" "I1",
  // "0500" and "060" "F1", anything else "N1".
  static QString FTotalizadorParcial(const QString& codigo);
  // The mask "#.###,##": point between thousands, comma before at most five
  // decimals (rounded, trailing zeros dropped), no digit before the comma
  // below 1, empty for zero.
  static QString FFormataValor(double valor);
  // "dd/mm/yyyy"; the zero date for a null one.
  static QString FFormataData(const QDateTime& data);
  // "T" (or "S" for a service) and a rate in four digits: 17 "T1700", 7 "T0700".
  static QString FTotalizadorAliquota(bool servico, double aliquota);

private:
  TRegistrosECFBO() = default;
  void gerar(TConexaoBanco* conexao, const QString& codempresa, const QString& numnf, const QString& serie);
};
