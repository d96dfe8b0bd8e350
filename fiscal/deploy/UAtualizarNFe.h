#pragma once
// The deployer of the files the fiscal routines read from disk. A short-lived
// object: created on a connection and a branch code, one or more operations
// called, then freed. This version carries the NFS-e deployment only, and no
// companion programs: it writes the schema files of the branch's municipal
// provider that the executable holds as resources (":/nfse_xsd/<name>") into
// the program folder's "nfse_xsd" folder; a file of the set the executable
// does not hold is passed over, so nothing is written or recorded for it.
#include <QString>
#include <QStringList>

class TConexaoBanco;

// One schema file of a provider's set: the file written and the resource it
// comes from.
struct TArquivoXsdNFSe {
  QString arquivo;
  QString recurso;
};

class TAtualizarNFe {
public:
  TAtualizarNFe(TConexaoBanco* conexao, const QString& codEmpresa);

  // PARANFSE.PREFEITURA of the branch as a whole number; 0 without a row, an
  // empty value or one that is not a number, or when it cannot be read.
  int FPrefeitura() const;
  // Whether the branch's NFS-e integrates through the G2KA service
  // (PARANFSE.INTEGG2KA "S"), which selects the set of providers 1 and 4.
  bool FIntegraG2ka() const;
  // The NFS-e schema set of the branch's provider written into the folder
  // (the program folder's "nfse_xsd" when empty), every file overwritten;
  // returns the files written. A provider without a set writes nothing.
  QStringList PAtualizarNFSe(const QString& pasta = {}) const;

  // The schema set of a provider (empty: none), by the resource-name rule:
  // the set's prefix and the file's base name without "-", "_" and "."
  // (the national standard keeps "_"), unless the file names its resource.
  static QList<TArquivoXsdNFSe> FArquivosXsdNFSe(int prefeitura, bool integraG2ka);

private:
  QString FTextoParametro(const QString& coluna) const;

  TConexaoBanco* m_conexao;
  QString m_codEmpresa;
};
