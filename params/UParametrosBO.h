#pragma once
// The one entry point through which the program reads its parameter tables.
// Single-row tables are read once and kept; per-branch tables are kept for the
// branch last asked for; the key-value tables (PARADIV, PARADIVEMP) and the
// field settings are read afresh on every call. A read failure is raised as
// "Falha ao buscar <table>." + CR + the cause; nothing is kept on failure.
//
// Records are shared: the service keeps its copy, and a caller that keeps the
// pointer keeps a valid record after the service reads again or is discarded.
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TParacad;
class TParafat;
class TParanf;
class TParapag;
class TParatlm;
class TParapesq;
class TPararec;
class TParabanco;
class TParanfse;
class TParamecf;
class TParamdav;
class TParanfce;
class TParanfe;
class TParamtrocas;
class TPerfilimposto_config;
class TParaDiv;
class TParaDivEmp;
class TCamposobrigatorios;
class TColCamposhabilitadosusuario;

class TParametrosBO {
public:
  // The shared instance, created on first use; every call sets its connection
  // to the one given, or to the shared connection when none is given.
  static TParametrosBO* getInstancia(TConexaoBanco* conexao = nullptr);
  static TParametrosBO* get(TConexaoBanco* conexao = nullptr) { return getInstancia(conexao); }
  // A separate instance, with empty caches, owned by the caller.
  static std::unique_ptr<TParametrosBO> NovaInstancia(TConexaoBanco* conexao = nullptr);
  // Discards the shared instance; the next getInstancia builds a new one.
  static void DestroyInstancia();

  ~TParametrosBO();

  // Single-row tables: none while the table has no row (read again next time).
  std::shared_ptr<TParacad> getParaCad();
  std::shared_ptr<TParafat> getParaFat();
  std::shared_ptr<TParanf> getParaNF();
  std::shared_ptr<TParapag> getParaPag();
  std::shared_ptr<TParatlm> getParaTlm();
  std::shared_ptr<TParapesq> getParaPesq();
  std::shared_ptr<TPararec> getParaRec();
  std::shared_ptr<TParabanco> getParaBanco();
  // Errors of the DAO pass unchanged.
  std::shared_ptr<TParamtrocas> getParamTrocas();
  // Never none: an empty record (every switch off) stands in for an empty table.
  std::shared_ptr<TPerfilimposto_config> getPerfilImpostoConfig();

  // The logged branch's row at the first load, kept afterwards.
  std::shared_ptr<TParanfse> getParaNfse();
  std::shared_ptr<TParamecf> getParamEcf();

  // A given branch's row, kept while the same code is asked.
  std::shared_ptr<TParamdav> getParamDav(const QString& codEmpresa);
  std::shared_ptr<TParanfce> getParaNFCe(const QString& codEmpresa);
  std::shared_ptr<TParanfe> getParaNFe(const QString& codEmpresa);

  // A PARADIV key, read afresh; never none (an absent key gives an empty record).
  std::shared_ptr<TParaDiv> getParaDiv(const QString& chave);
  // A PARADIVEMP key of a branch, read afresh; none when absent (the record's
  // class-level getters answer empty text and zero for none).
  std::shared_ptr<TParaDivEmp> getParaDivEmp(const QString& codEmpresa, const QString& chave);

  // Write one key. The type letter selects the value column: "S", "C" and "B"
  // store the text in upper case, "D" a date and time, "F" a number, "I" an
  // integer; another letter stores no value. A value that does not convert
  // raises before anything is written. Values whose case matters (addresses,
  // tokens, passwords) are written through TParaDivDao, which keeps them as given.
  // Written on the connection given, or on the shared one when none is given
  // (not on the instance's own).
  void setParaDiv(const QString& chave, const QString& tipo, const QVariant& valor, TConexaoBanco* conexao = nullptr);
  // The same for a branch: "D" keeps the date only, "B" is upper-cased only
  // when `blobMaiusculo` is on; with the caption and the panel flag.
  void setParaDivEmp(const QString& codEmpresa, const QString& chave, const QString& tipo, const QVariant& valor,
                     const QString& legenda, int utilizaPainelRegras, TConexaoBanco* conexao = nullptr,
                     bool blobMaiusculo = false);

  // The mandatory-field setting of (routine, field) as given; an empty record when absent.
  std::shared_ptr<TCamposobrigatorios> getCamposObrigatorios(const QString& rotina, const QString& campo);
  void setCamposObrigatorios(const QString& rotina, const QString& campo, int obrigatorio);
  // Upserts every item; false when there was nothing to write.
  bool gravarCamposHabilitadosUsuario(const TColCamposhabilitadosusuario* lista);
  // Whether the user may change the controlled field (any user, when nobody is permitted on it).
  bool campoHabilitadoUsuario(int idCadastroCamposRotina, const QString& usuario);

private:
  explicit TParametrosBO(TConexaoBanco* conexao);
  TConexaoBanco* conexao() const;
  template <typename T, typename F> std::shared_ptr<T> carregar(std::shared_ptr<T>& slot, const char* falha, F&& ler);

  TConexaoBanco* FConexao = nullptr; // none: the shared connection, looked up at each use
  std::shared_ptr<TParaDiv> FParaDiv;
  std::shared_ptr<TParacad> FParacad;
  std::shared_ptr<TParaDivEmp> FParaDivEmp;
  std::shared_ptr<TParafat> FParafat;
  std::shared_ptr<TParanf> FParanf;
  std::shared_ptr<TParapag> FParapag;
  std::shared_ptr<TParatlm> FParatlm;
  std::shared_ptr<TParapesq> FParapesq;
  std::shared_ptr<TParanfse> FParanfse;
  std::shared_ptr<TParamdav> FParamdav;
  std::shared_ptr<TParamecf> FParamecf;
  std::shared_ptr<TParanfce> FParanfce;
  std::shared_ptr<TParanfe> FParanfe;
  std::shared_ptr<TPararec> FPararec;
  std::shared_ptr<TParamtrocas> FParamtrocas;
  std::shared_ptr<TCamposobrigatorios> FCamposobrigatorios;
  std::shared_ptr<TPerfilimposto_config> FPerfilimpostoConfig;
  std::shared_ptr<TParabanco> FParabanco;
};
