#pragma once
// Rules of the supplier register that need no window: the checks that "Ok"
// runs before saving, in their fixed order, and the code of a new supplier.
// The register feeds the typed values in and shows what comes back (the
// warnings that let the save go on, then the refusal, if any, with the field
// that takes the focus).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexaoBanco;
class TFornecedor;

// The fields a refused check sends the user back to.
enum class TCampoFornecedor {
  Nenhum,
  Codigo,
  Nome,
  NomeFantasia,
  Tipo,
  Endereco,
  Numero,
  Estado,
  Cidade,
  Cep,
  TipoPessoa,
  CgcCpf,
  InscEstadual,
  TipoFornecedor,
  Bairro,
  Contatos,
  Email,
};

// Register parameters the checks and the numbering follow (PARACAD, PARAFAT).
struct TParametrosCadFornecedor {
  QString CodFornecEmp;    // "M" typed codes; "S" per branch; else one global sequence
  QString BloqCgcInvFor;   // "S": empty or invalid CNPJ/CPF blocks
  QString BloqIeInvFor;    // "S": empty or invalid state registration blocks
  QString BloqueiaCpfCgc;  // duplicate CNPJ/CPF: "0"/"" refused, "1" warned, "2" refused, else accepted

  // Reads them on the connection (empty texts when a table has no row).
  static TParametrosCadFornecedor Ler(TConexaoBanco* conexao);
};

// The values typed in the register when "Ok" is pressed (already trimmed).
struct TDadosCadFornecedor {
  QString Modo; // "I", "A", "C" or "E"
  bool CodigoHabilitado = true;
  bool CgcCpfHabilitado = true;
  QString Codigo;
  QString Nome;
  QString NomeFantasia;
  QString Tipo;
  QString Endereco;
  QString Numero;
  QString Estado;
  QString Cidade;
  QString Cep;
  QString TipoPessoa;
  QString CgcCpf;
  QString InscEstadual;
  QString TipoFornecedor; // legal nature, 1 to 7
  QString Bairro;
  QString Email;
  QStringList Contatos; // names of the contact rows
  // Warnings met so far by the chain and not yet shown; a step answered by
  // the register may show them (and empty the list) before it asks its own
  // questions. What is left comes back in the result.
  QStringList Avisos;
};

// Outcome of the chain.
struct TResultadoCadFornecedor {
  enum TSituacao {
    Aprovado,    // every check passed: the save may go on
    Recusado,    // a check failed: show `Mensagem`, focus `Campo`
    Interrompido // the code check found the supplier in a mode that loads it
                 // (alteration with generated codes, exclusion, consultation
                 // with generated codes): the register shows it, no save
  };
  TSituacao Situacao = Aprovado;
  QString Mensagem;
  QString Titulo; // "Alerta" or "Informação"
  TCampoFornecedor Campo = TCampoFornecedor::Nenhum;
  bool EsvaziarCampo = false;
  // Warnings shown on the way, in order, that did not stop the chain.
  QStringList Avisos;

  bool aprovado() const { return Situacao == Aprovado; }
};

class TFornecedorBO {
public:
  // Works on the connection given; none: the shared connection at each use.
  explicit TFornecedorBO(TConexaoBanco* conexao);
  // The shared instance, on the shared connection, created on first use.
  static TFornecedorBO* getInstancia();

  // The supplier of a code (a text of fewer than 7 characters) or else of a
  // CNPJ/CPF compared with CGCCPF exactly as typed; none when there is none.
  // Failures: "Falha ao buscar fornecedor.\r" + the cause.
  std::unique_ptr<TFornecedor> BuscarFornecedor(const QString& codigoOuCgcCpf);

  // Steps of the chain answered by the register itself (they look at lists
  // and grids it keeps): the customer with the same CNPJ/CPF at the end of
  // the CNPJ/CPF check (11), accounting account, customer link, cash
  // account, per-branch accounts and tax regime. Called with the step's
  // number (11, 13, 14, 15, 18, 21) in its place of the order; a refusal
  // ends the chain.
  using TPassoExterno = std::function<TResultadoCadFornecedor(int passo)>;

  // Runs the checks of "Ok" in order and returns the first refusal, or
  // approval with the warnings met. The values are adjusted as the register
  // writes them back: the code and type padded to 6 and 3, the city to 5, the
  // person kind from an 11- or 14-digit CNPJ/CPF, an 11-character MG state
  // registration padded to 13, and refused fields emptied where the register
  // empties them.
  TResultadoCadFornecedor VerificarOk(TDadosCadFornecedor& dados, const TParametrosCadFornecedor& parametros,
                                      const TPassoExterno& passoExterno = {}) const;
  // Only the check of one field, as leaving the field with Enter runs it.
  TResultadoCadFornecedor VerificarCampo(TCampoFornecedor campo, TDadosCadFornecedor& dados,
                                         const TParametrosCadFornecedor& parametros) const;

  // The code of a new supplier, inside the caller's transaction; empty for
  // typed codes ("M"). Only numeric codes count for the highest: codes
  // beginning with "F" and any other non-numeric code are skipped. Per branch
  // the NFORNECE row of the branch is created or advanced. Refuses (EErro)
  // when a sequence has no number left.
  QString ProximoCodigo(const TParametrosCadFornecedor& parametros, const QString& codEmpresa) const;

  // Inserts a new supplier with a generated code: `inserir` writes the row
  // with the code it is given; when the insert meets a supplier that another
  // workstation saved with the same code meanwhile, the next code is taken and
  // the insert tried again, up to `tentativas` times. Returns the code used.
  // Typed codes are inserted once, as given in `codigoDigitado`.
  QString IncluirComCodigo(const TParametrosCadFornecedor& parametros, const QString& codEmpresa,
                           const QString& codigoDigitado, const std::function<void(const QString&)>& inserir,
                           int tentativas = 5) const;

private:
  TConexaoBanco* conexao() const;
  TResultadoCadFornecedor verifica(TDadosCadFornecedor& dados, const TParametrosCadFornecedor& parametros,
                                   const TPassoExterno& passoExterno, TCampoFornecedor alvo) const;
  TConexaoBanco* FConexao;
};
