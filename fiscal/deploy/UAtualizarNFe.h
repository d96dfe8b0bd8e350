#pragma once
// The deployer of the files the fiscal routines read from disk. A short-lived
// object: created on a connection and a branch code, one or more operations
// called, then freed. It writes out of the executable's resources the
// companion program (under its three names, rewritten when its file version
// drifts from the one the database records), the NF-e/NFC-e schema sets into
// the branch's schema folders, the NFS-e set of the branch's municipal
// provider ("nfse_xsd" of the program folder) and the CT-e 3.00 and 4.00
// packages with the CT-e import's configuration rows.
//
// Every file is written through a temporary file in its folder renamed over
// the target, so a failure never leaves a half-written file; programs are
// made readable and runnable by all but writable by the owner only, and a
// written program whose SHA-256 differs from the embedded one is refused. A
// missing resource raises before a file is touched.
#include <QDate>
#include <QString>
#include <QStringList>

class TConexaoBanco;

// One schema file of a provider's set: the file written and the resource it
// comes from.
struct TArquivoXsdNFSe {
  QString arquivo;
  QString recurso;
};

// One schema file of the NF-e set: the file, its resource (":/esquemas_nfe"),
// and whether the build may lack it (the 2.00 layout, which is no longer
// published, is held only in part).
struct TArquivoXsdNFe {
  QString arquivo;
  QString recurso;
  bool opcional = false;
};

// The start dates of the technical-note layouts of NF-e 4.00. A date that is
// not set (key absent or empty) counts as already in force.
struct TDatasNotaTecnica {
  QDate nt2018v100; // PARADIV "DATA_NT_2018.005_1.0"
  QDate nt2018v110; // PARADIV "NOTATECNICA_2018.005_1.10"
  QDate nt2020;     // PARADIVEMP "DATA_NT_2020.006_1.0" (NFC-e: "..._NFCE")
};

// Registers with the update engine how the companion files are written: the
// end of an update window run deploys through PAtualizarArquivosDaAtualizacao
// for the logged branch, and step 1808 writes the branch's NFS-e files.
void PRegistraArquivosComplementares();

class TAtualizarNFe {
public:
  TAtualizarNFe(TConexaoBanco* conexao, const QString& codEmpresa);
  // The end of a database update: the NF-e and NFC-e deployment (with the
  // check), the CT-e import configuration and the libraries, in one
  // transaction on the connection. A failure rolls the transaction back (the
  // CT-e rows and the flags stay as they were; files already written stay)
  // and is raised again with its message.
  static bool PAtualizarArquivosDaAtualizacao(TConexaoBanco* conexao, const QString& codEmpresa,
                                              const QString& pastaPrograma = {});
  // The session's logged branch code; empty before a login.
  static QString FFilialLogada();

  // The folder the companion programs, libraries and the NFS-e and CT-e
  // schemas go to; the running program's folder unless set.
  void setPastaPrograma(const QString& pasta) { m_pastaPrograma = pasta; }
  QString pastaPrograma() const;
  // The day the technical-note rule compares with; today unless set.
  void setHoje(const QDate& hoje) { m_hoje = hoje; }

  // Writes the resource (its full path, ":/...") to the file, creating the
  // folder. With `sobrescrever` off an existing file is left as it is. The
  // resource is opened before anything is touched. `programa`: runnable by
  // all, and its SHA-256 checked against the resource's.
  static void PExtrairRecurso(const QString& caminho, const QString& recurso, bool sobrescrever,
                              bool programa = false);
  // The version of a companion program, "a.b.c.d"; empty for a missing file
  // or one that carries none.
  static QString FVersaoArquivo(const QString& caminho);
  // VERSAOEXEZIV.VERSAOEXE<tipo> ("NFe", "NFSe", "NFCe"); any failure raises
  // "Efetue a atualização da base de dados.".
  QString FVersaoExeBanco(const QString& tipo) const;
  // The companion program of the kind rewritten when forced, missing, or its
  // version differing from a recorded one (none recorded: a program that is
  // there stays). A file that cannot be replaced (in use) stays; "Falha ao
  // copiar %s para o diretório." when none is there after.
  void PAtualizarExecutavel(const QString& tipo, const QString& recurso, const QString& caminho, bool forcado) const;

  // The NF-e (NFC-e) deployment of the branch: with `verificar`, nothing when
  // ATUALIZOUXSD already says done; when DIRETORIOXSD names an existing
  // folder, the companion program, the schema set, and the flag set ("S", 1).
  // Failures raise a plain error with the same message.
  void PAtualizarNFe(bool verificar);
  void PAtualizarNFCe(bool verificar);
  // The NF-e schema set written into the folder (every file overwritten).
  void PGravarXSDNFe(const QString& pasta, bool nfce) const;
  // The set, in writing order, with the technical-note variants chosen for
  // the day and dates given.
  static QList<TArquivoXsdNFe> FArquivosXsdNFe(const QDate& hoje, const TDatasNotaTecnica& datas);
  TDatasNotaTecnica FDatasNotaTecnica(bool nfce) const;

  // Libraries of the fiscal devices and of the companion program: those
  // named (empty: all) written when missing. They are Windows libraries,
  // which this build neither carries nor needs, so nothing is written.
  QStringList PAtualizarDLLs(const QString& recurso) const;

  // The CT-e 3.00 and 4.00 sets written into "CTe/XSD" of the process's
  // current folder (not the program folder), and the import's 4.00 and 3.00
  // rows (of any branch) with their schema rows replaced by rows of this
  // branch on that folder, numbered by the tables' generators (which the
  // settings window numbers from too); rows of other layouts, typed in that
  // window, stay. Runs inside the caller's transaction. Failures raise a
  // plain error with the same message.
  void PConfigurarImportacaoCTe();
  // The 3.00 set and then the 4.00 one, in their order, every file
  // overwritten (the 4.00 signature schema replaces the 3.00 one of the same
  // name); returns the files written, each once.
  static QStringList PGravarXSDCTe(const QString& pasta);
  // The files of a CT-e set ("3.00" or "4.00") in writing order.
  static QStringList FArquivosXsdCTe(const QString& versao);

  // PARANFSE.PREFEITURA of the branch as a whole number; 0 without a row, an
  // empty value or one that is not a number, or when it cannot be read.
  int FPrefeitura() const;
  // Whether the branch's NFS-e integrates through the G2KA service
  // (PARANFSE.INTEGG2KA "S"), which selects the set of providers 1 and 4.
  bool FIntegraG2ka() const;
  // The three companion programs (forced), then the NFS-e schema set of the
  // branch's provider written into the folder (the program folder's
  // "nfse_xsd" when empty), every file overwritten; returns the schema files
  // written. A provider without a set writes no schema.
  QStringList PAtualizarNFSe(const QString& pasta = {}) const;

  // The schema set of a provider (empty: none), by the resource-name rule:
  // the set's prefix and the file's base name without "-", "_" and "."
  // (the national standard keeps "_"), unless the file names its resource.
  static QList<TArquivoXsdNFSe> FArquivosXsdNFSe(int prefeitura, bool integraG2ka);

private:
  QString FTextoParametro(const QString& coluna) const;
  void PAtualizarParametroNFe(bool nfce, bool verificar);
  QDate FDataParametro(const QString& sql, const QString& chave) const;

  TConexaoBanco* m_conexao;
  QString m_codEmpresa;
  QString m_pastaPrograma;
  QDate m_hoje;
};
