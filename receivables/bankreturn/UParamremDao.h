#pragma once
// The collection parameters of a branch and bank account (PARAMREM) as the
// boleto services and the bank's return read them. The web service
// credentials are kept in memory only: nothing here logs or shows them.
#include <QString>
#include <memory>

class TConexaoBanco;
class TBancos;
class TBancosDao;

class TParamrem {
public:
  TParamrem();
  ~TParamrem();
  TParamrem(const TParamrem&) = delete;
  TParamrem& operator=(const TParamrem&) = delete;

  QString CODEMPRESA, CODBANCO, AGENCIA, DIGAGEN, CONTA, DIGCONTA, NOCONVENIO, SEQUENCIAL;
  double SEQUENCIALREM = 0;
  QString DIRETDESTINO;
  int MODELO = 0;
  int PRAZO = 0;
  QString MENSAGEM, NOSSONUMERO, CONVENIOLIDER, CAMINHORETORNO, VARIACAOCARTEIRA, CARTEIRABAIXADESCONTO,
    CONTACXBAIXADESCONTO, DIGITOINICIALNOSSONUM;
  int TIPOCARTEIRA = 0;
  QString USACONTAUNICA, NUMDIASBAIXADEV, RANGENOSSONUMERO, TIPOOPNORDESTE, CODDOUSUARIO, CODFLASH;
  int NAORECEBERAPOSDIAS = 0;
  QString PREFIXONOSSONUMERSICREDI, POSTOCOOPERATIVASICREDI;
  int ATUALIZARANGEAUTOMATICO = 0;
  // Read only when the database has the column.
  QString LOCALPAGAMENTOBOLETO, CODBENEFICIARIO;
  int ACEITE = 0;
  QString CLIENT_SECRET, CLIENT_ID, APPLICATION_KEY;

  TBancos* GetBanco() const { return m_banco.get(); }
  void SetBanco(std::unique_ptr<TBancos> banco);

private:
  std::unique_ptr<TBancos> m_banco;
};

class TParamremDao {
public:
  explicit TParamremDao(TConexaoBanco* conexao);
  ~TParamremDao();
  // The row of the key with its bank; none when there is no such row.
  std::unique_ptr<TParamrem> BuscarPorChave(const QString& codEmpresa, const QString& codBanco, const QString& conta,
                                            const QString& agencia);
  TBancosDao& GetBancosDao();
  void CarregarBanco(TParamrem& paramrem);

private:
  TConexaoBanco* m_conexao;
  std::unique_ptr<TBancosDao> m_bancosDao;
};
