#pragma once
// The CNAB 400 and CNAB 240 return readers: one protocol (header, details,
// tariff, keys, occurrence handler) over a table per bank and layout that
// says where each field is and which occurrence codes reach which handler.
// `PRegistraLeitoresCnab` registers a reader per bank code in the table of
// readers (ULeitoresRetorno.h); the window library calls it once, handing
// over the file-frame checks (record length, account of the file).
#include "receivables/bankreturn/ULeitoresRetorno.h"
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

struct TTituloRetorno;

// Columns `inicio`..`fim` (1-based, inclusive); 0 when the layout has no such field.
struct TFaixaRetorno {
  int inicio = 0, fim = 0;
  bool lida() const { return inicio > 0; }
};

// How a header field is taken.
// SemZeros: the digits without their leading zeros, not converted.
enum class TFormaCabecalho { Texto, Aparado, Inteiro, SemZeros, Esvaziado, NaoLido };

// Which keys of the receivable a title carries to the tariff lookup and to
// the confirmed and rejected handlers.
enum class TChavesRetorno {
  Vazias,           // the three keys emptied
  CampoEmpresa,     // customer 1-8, type 9-10, document 11-25 of the company-use field
  Itau,             // type 38-39, customer 40-47, document 49-62 of the detail
  Procuradas,       // what one FLocalizaTitulo left right after reading the company field
  CampoSePreenchido // the company-field keys when the field is not empty, else emptied
};

// The rules of a bank that the columns do not say.
enum class TRegraRetorno { Nenhuma, BBTipo7, Bradesco, Itau, BNB, BB240, Sicoob240, Safra240 };

struct TLayoutRetorno {
  QString codBanco;        // 4 digits
  QString nome;            // the reader's name, for messages and tests
  bool cnab240 = false;
  QChar tipoDetalhe = QLatin1Char('1');
  int tamanhoVerificado = 0;  // the record length checked before the header (0: none)
  bool verificaProcessado = false;
  TRegraRetorno regra = TRegraRetorno::Nenhuma;

  // Header.
  TFaixaRetorno nomeBanco;
  TFormaCabecalho formaNome = TFormaCabecalho::Texto;
  TFaixaRetorno agencia;
  TFormaCabecalho formaAgencia = TFormaCabecalho::Texto;
  TFaixaRetorno conta;
  TFormaCabecalho formaConta = TFormaCabecalho::Texto;
  TFaixaRetorno dataArquivo;
  bool marcaContaUnica = false;

  // Detail (segment T for CNAB 240).
  QString motivosFixos;
  TFaixaRetorno motivos, nossoNumero, seuNumero, usoEmpresa;
  bool usoAparado = false;
  TFaixaRetorno dtVencimento, dtOcorrencia, dtCredito;
  bool creditoDoMovimento = false;
  TFaixaRetorno tarifa, titulo, juros, desconto, abatimento, iof, pago, liquido, cpfCnpj;
  bool tarifaSempre = false;  // the tariff step runs for every title

  TChavesRetorno chavesTarifa = TChavesRetorno::CampoEmpresa;
  TChavesRetorno chavesConfirmacao = TChavesRetorno::CampoEmpresa;
  bool semTarifa = false;

  QStringList confirmado, rejeitado, liquidado, cartorio, protestado, baixado;
};

// The layouts, by reader key: the bank code, "0001/7" for the BB type-7
// detail and "<bank>/240" for the CNAB 240 layouts.
const TLayoutRetorno* FLayoutRetorno(const QString& chave);
QStringList FChavesLayoutsRetorno();

// Reads the header into the run's fields. Raises ERetornoBancario naming
// the field when a field taken as an integer is not one.
void PLeCabecalhoRetorno(const TLayoutRetorno& layout, const QString& linha, TTituloRetorno& t);
// Fills the title's own fields from a detail (and its segment U); the
// credit-date text of the file goes to `textoCredito`.
void PLeDetalheRetorno(const TLayoutRetorno& layout, const QString& detalhe, const QString& segmentoU,
                       TTituloRetorno& t, QString* textoCredito = nullptr);
// The company-field keys of a company-use text: customer, type, document.
void PChavesCampoEmpresa(const QString& usoEmpresa, QString& cliente, QString& tipo, QString& documento);
// BNB's reason: the first "1" in columns 280-356 as its position ("05"), or empty.
QString FMotivoBNB(const QString& detalhe);

// The file-frame checks a reader runs before the header.
struct TVerificacoesRetorno {
  // The file has records of that length (false: refused, the message shown).
  std::function<bool(TContextoRetorno&, int tamanho)> abreArquivo;
  // The file's bank and account are those of the run (false: refused).
  std::function<bool(TContextoRetorno&)> validaConta;
  // The record length of the file, 400 or 240, choosing the bank's layout;
  // 0 when the file is refused (the message shown).
  std::function<int(TContextoRetorno&)> tamanhoRegistro;
};

// Walks the file through the run's handlers with the layout given.
bool FLeRetornoCnab(TContextoRetorno& contexto, const TLayoutRetorno& layout, const TVerificacoesRetorno& verificacoes);
// Registers the readers of every bank of the layouts (one per bank code; the
// reader picks the bank's layout by the file's record length and detail
// type; banks 0237, 0341 and 0070 have only their CNAB 400 layout and read
// any file with it). The checks not given are the file frame's
// (FAbreArquivoRetorno, FValidaContaConvenio, FTamanhoRegistroRetorno).
void PRegistraLeitoresCnab(const TVerificacoesRetorno& verificacoes = {});
