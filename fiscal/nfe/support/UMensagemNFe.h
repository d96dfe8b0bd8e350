#pragma once
// What the user reads of an NF-e error: the help text kept per SEFAZ code or
// per XML element (MENSAGENSNFE), the schema errors in plain words, the item
// a rejection is about and the registers to check for known key words.
#include <QString>
#include <memory>

class TConexaoBanco;

class TMensagemnfe {
public:
  int Id = 0; // 0: no row found
  QString Codigo, Tipo, Descricao_Regra, MensagemAmigavel;
};

class TMensagemnfeDao {
public:
  explicit TMensagemnfeDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  // The row of that code; Id 0 when none.
  std::unique_ptr<TMensagemnfe> FBuscarMensagem(const QString& codigo);
  // "Status: <code> - <text>": for 806 the products without CEST, else the
  // kept help text (the SEFAZ text when none) with the item named.
  void FMensagemAmigavel(const QString& status, const QString& textoSefaz, bool ambosTextos, const QString& numNf,
                         const QString& codEmpresa, const QString& serie, QString& resultado);
  // A schema error of the validator in plain words, with the element's guidance.
  void FTraduzirErroValidacao(const QString& erro, QString& resultado);

private:
  TConexaoBanco* FConexao;
};

class TXMLNFUtil {
public:
  // "code - description" of item n of the signed NF-e of the note; empty
  // without the file or the item. EErro "Não foi possivel localizar o item..." on a failure.
  static void FDescricaoItem(TConexaoBanco* conexao, int item, const QString& codEmpresa, const QString& numNf,
                             QString& resultado);
};

class TClassMsgErroNFe {
public:
  // The checks to make in the registers for the key words of the error, or
  // the error itself when none is known.
  void FTraduzirErro(const QString& erro, bool a3, QString& resultado);
};
