/*
 * Applies the supplier register's rules: it finds suppliers, checks the typed data and assigns
 * codes to new records. VerificarOk and VerificarCampo share verifica, which runs the checks in a
 * fixed order and stops at the first refusal; it also normalises the caller's data in place and
 * gathers warnings that do not block. The parameters from TParametrosCadFornecedor::Ler decide
 * which findings refuse and which only warn, and how codes are numbered. IncluirComCodigo joins
 * ProximoCodigo to the caller's insert and repeats both when the code turns out to be taken.
 */
#include "parties/fornecedores/UFornecedorBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "params/ULiteralSQL.h"
#include "core/bd/UConsulta.h"
#include "parties/fornecedores/UFornecedor.h"
#include "parties/fornecedores/UFornecedorDao.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include <QVariant>

namespace {

using TSituacaoFornecedor = TResultadoCadFornecedor::TSituacao;

const QString kTituloAlerta = QStringLiteral("Alerta");
const QString kTituloInformacao = QStringLiteral("Informação");

// The federative units whose state registrations are checked.
const QStringList kEstadosFornecedor = {
  "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
  "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Primary-key (or unique-key) violation reported by the server.
constexpr long kGdsChaveUnica = 335544665;
constexpr long kGdsChaveDuplicada = 335544349;
constexpr int kSqlCodeChaveDuplicada = -803;

// Campo tells the caller which field the refusal belongs to, and EsvaziarCampo whether its content
// should be emptied. Warnings are added later by fim in verifica.
TResultadoCadFornecedor recusaFornecedor(const QString& mensagem, TCampoFornecedor campo, bool esvaziar = false,
                                         const QString& titulo = kTituloAlerta)
{
  TResultadoCadFornecedor r;
  r.Situacao = TSituacaoFornecedor::Recusado;
  r.Mensagem = mensagem;
  r.Titulo = titulo;
  r.Campo = campo;
  r.EsvaziarCampo = esvaziar;
  return r;
}

// A default-constructed result stands for approval; verifica returns it for checks that pass and
// for external steps that do not run.
TResultadoCadFornecedor aprovadoFornecedor() { return {}; }

bool somenteDigitosFornecedor(const QString& texto)
{
  // An empty text would fall through the loop as numeric, so it is refused first.
  if (texto.isEmpty()) return false;
  for (const QChar c : texto)
    if (!c.isDigit()) return false;
  return true;
}

// True when the statement, with its parameters bound, returns a row.
bool existeLinhaFornecedor(TConexaoBanco* conexao, const QString& sql, const QList<QPair<QString, QVariant>>& valores)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  return !q.IsEmpty();
}

// First column of the first row (null without a row).
QVariant valorFornecedor(TConexaoBanco* conexao, const QString& sql, const QList<QPair<QString, QVariant>>& valores)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  if (q.IsEmpty()) return {};
  return q.Fields(0).Value();
}

// A missing row and a null column both give an empty text, which verifica treats like "0" for
// BloqueiaCpfCgc.
QString colunaParametroFornecedor(TConexaoBanco* conexao, const QString& sql)
{
  const QVariant v = valorFornecedor(conexao, sql, {});
  return v.isNull() ? QString() : v.toString().trimmed();
}

// One matching code is enough. IncluirComCodigo retries on these errors alone; other database
// errors go straight to its caller.
bool violacaoChaveFornecedor(const EBancoDados& e)
{
  return e.codigoGds() == kGdsChaveUnica || e.codigoGds() == kGdsChaveDuplicada
         || e.sqlCode() == kSqlCodeChaveDuplicada;
}

} // namespace

// Reads the first row of Paracad and of Parafat. Without a Paracad row its three parameters keep
// their initial values.
TParametrosCadFornecedor TParametrosCadFornecedor::Ler(TConexaoBanco* conexao)
{
  TParametrosCadFornecedor p;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodFornecEmp, BloqCgcInvFor, BloqIeInvFor From Paracad"));
  q.Open();
  if (!q.IsEmpty()) {
    p.CodFornecEmp = q.Fields(0).AsString().trimmed();
    p.BloqCgcInvFor = q.Fields(1).AsString().trimmed();
    p.BloqIeInvFor = q.Fields(2).AsString().trimmed();
  }
  p.BloqueiaCpfCgc = colunaParametroFornecedor(conexao, QStringLiteral("Select BloqueiaCpfCgc From Parafat"));
  return p;
}

TFornecedorBO::TFornecedorBO(TConexaoBanco* conexao) : FConexao(conexao) {}

TFornecedorBO* TFornecedorBO::getInstancia()
{
  // The shared instance holds no connection of its own, so conexao() asks TConexao for the current
  // one at each use.
  static TFornecedorBO instancia(nullptr);
  return &instancia;
}

TConexaoBanco* TFornecedorBO::conexao() const { return FConexao ? FConexao : TConexao::get()->getConexao(); }

std::unique_ptr<TFornecedor> TFornecedorBO::BuscarFornecedor(const QString& codigoOuCgcCpf)
{
  try {
    TFornecedorDaoImpl dao(conexao());
    // Codes have six characters, so the length chooses the search: "000123" is looked up as a
    // code, an 11-digit CPF or a 14-digit CNPJ in the Cgccpf column.
    if (codigoOuCgcCpf.length() < 7) return dao.BuscarPorCodigo(codigoOuCgcCpf);
    // Cast wide: a text longer than the column finds nothing instead of
    // failing as a truncation.
    return dao.BuscarPorFiltro(QStringLiteral(" Cgccpf = ") + FParametroTextoSQL(QStringLiteral("CGCCPF")),
                               {{QStringLiteral("CGCCPF"), codigoOuCgcCpf}});
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao buscar fornecedor.\r") + e.mensagem());
  }
}

TResultadoCadFornecedor TFornecedorBO::VerificarOk(TDadosCadFornecedor& d, const TParametrosCadFornecedor& par,
                                                   const TPassoExterno& passoExterno) const
{
  // Nenhum as the target makes every step run, the external ones included.
  return verifica(d, par, passoExterno, TCampoFornecedor::Nenhum);
}

TResultadoCadFornecedor TFornecedorBO::VerificarCampo(TCampoFornecedor campo, TDadosCadFornecedor& d,
                                                      const TParametrosCadFornecedor& par) const
{
  // With an empty external step, only the rules of that one field run; values they normalise are
  // still written back to d.
  return verifica(d, par, {}, campo);
}

TResultadoCadFornecedor TFornecedorBO::verifica(TDadosCadFornecedor& d, const TParametrosCadFornecedor& par,
                                                const TPassoExterno& passoExterno, TCampoFornecedor alvo) const
{
  using C = TCampoFornecedor;
  // Each numbered step asks passo whether it applies: under a full check the answer is always yes,
  // otherwise only for the target field. Later steps rely on what earlier ones normalised, so
  // their order matters.
  const bool todos = alvo == C::Nenhum;
  auto passo = [&](C campo) { return todos || alvo == campo; };
  QStringList& avisos = d.Avisos;
  // Warnings of the previous check are dropped first; otherwise they would pile up in d from one
  // call to the next.
  avisos.clear();
  // Every exit of verifica goes through fim, so a refusal also carries the warnings gathered
  // before it.
  auto fim = [&avisos](TResultadoCadFornecedor r) {
    r.Avisos = avisos;
    return r;
  };
  auto externo = [&](int numero) -> TResultadoCadFornecedor {
    // The numbered steps belong to the caller and run only under a full check with a callback. A
    // result that is not approved ends the check like a refusal made here.
    if (!todos || !passoExterno) return aprovadoFornecedor();
    return passoExterno(numero);
  };
  const bool codigosDigitados = par.CodFornecEmp == QLatin1String("M");

  // 1. Code.
  if (passo(C::Codigo) && d.CodigoHabilitado) {
    if (d.Codigo.isEmpty())
      return fim(recusaFornecedor(QStringLiteral("Código do fornecedor não pode ficar em branco."), C::Codigo, true));
    if (!somenteDigitosFornecedor(d.Codigo))
      return fim(recusaFornecedor(QStringLiteral("Código inválido (caracteres não numéricos)."), C::Codigo, true,
                                  kTituloInformacao));
    // Padding is written back before the lookup, so "42" is searched and later saved as "000042".
    d.Codigo = FZeroEsquerda(d.Codigo, 6);
    const bool existe = existeLinhaFornecedor(conexao(), QStringLiteral("Select CodFornec From Fornece Where CodFornec = :PCODFORNEC"),
                                              {{QStringLiteral("PCODFORNEC"), d.Codigo}});
    if (d.Modo != QLatin1String("I") && !existe)
      return fim(recusaFornecedor(QStringLiteral("Fornecedor não cadastrado."), C::Codigo, true));
    // In mode "I" an existing code is refused only if codes are typed. Otherwise the check goes on
    // with the code disabled, which makes the next run skip this step.
    if (d.Modo == QLatin1String("I")) {
      if (existe) {
        if (codigosDigitados)
          return fim(recusaFornecedor(QStringLiteral("Código já cadastrado."), C::Codigo, true));
        d.CodigoHabilitado = false;
      }
    } else if (d.Modo == QLatin1String("E") || !codigosDigitados) {
      // Reached only with a registered code: the check ends here without a message and the
      // remaining steps do not run.
      TResultadoCadFornecedor r;
      r.Situacao = TSituacaoFornecedor::Interrompido;
      return fim(r);
    }
  }

  // 2, 3. Name and trade name.
  if (passo(C::Nome) && d.Nome.isEmpty())
    return fim(recusaFornecedor(QStringLiteral("O nome do fornecedor não pode ficar em branco."), C::Nome));
  if (const QString m = FMensagemCaracteresXml(d.Nome, QStringLiteral("Nome")); passo(C::Nome) && !m.isEmpty())
    return fim(recusaFornecedor(m, C::Nome));
  if (!passo(C::NomeFantasia)) {
  } else if (const QString m = FMensagemCaracteresXml(d.NomeFantasia, QStringLiteral("Nome Fantasia")); !m.isEmpty())
    return fim(recusaFornecedor(m, C::NomeFantasia));

  // 4. Supplier type.
  if (passo(C::Tipo) && !d.Tipo.isEmpty()) {
    // An empty type is accepted; a filled one is padded, "7" becoming "007", and must exist in
    // TipoFor.
    d.Tipo = FZeroEsquerda(d.Tipo, 3);
    if (!existeLinhaFornecedor(conexao(), QStringLiteral("Select CodTipo From TipoFor Where CodTipo = :PCODTIPO"),
                               {{QStringLiteral("PCODTIPO"), d.Tipo}}))
      return fim(recusaFornecedor(QStringLiteral("Tipo de fornecedor inválido."), C::Tipo, true));
  }

  // 5, 6. Address and number.
  if (passo(C::Endereco) && d.Endereco.isEmpty())
    return fim(recusaFornecedor(QStringLiteral("O endereço não pode ficar em branco."), C::Endereco));
  if (passo(C::Numero) && d.Numero.isEmpty())
    return fim(recusaFornecedor(QStringLiteral("O número não pode ficar em branco."), C::Numero));

  // 7. State.
  auto verificaEstado = [&]() -> TResultadoCadFornecedor {
    // Also called by the state registration step, which cannot choose a rule without a state.
    if (d.Estado.trimmed().isEmpty())
      return recusaFornecedor(QStringLiteral("O estado não pode ficar em branco."), C::Estado);
    if (!existeLinhaFornecedor(conexao(), QStringLiteral("Select Estado From Estados Where Estado = :PESTADO"),
                               {{QStringLiteral("PESTADO"), d.Estado}}))
      return recusaFornecedor(QStringLiteral("O estado não está cadastrado."), C::Estado, true);
    return aprovadoFornecedor();
  };
  if (passo(C::Estado))
    if (auto r = verificaEstado(); !r.aprovado()) return fim(r);

  // 8. City of the state.
  if (passo(C::Cidade) && d.Cidade.isEmpty())
    return fim(recusaFornecedor(QStringLiteral("Cidade não pode ficar em branco."), C::Cidade, true));
  // Padded like the stored code, so "123" is searched as "00123".
  if (passo(C::Cidade)) d.Cidade = FZeroEsquerda(d.Cidade, 5);
  // The city must belong to d.Estado, which a full check has already verified in step 7. Mode "C"
  // skips the lookup.
  if (passo(C::Cidade) && d.Modo != QLatin1String("C")
      && !existeLinhaFornecedor(conexao(),
                                QStringLiteral("Select CodCidade From Cidades Where Estado = :PESTADO And CodCidade = :PCODCIDADE"),
                                {{QStringLiteral("PESTADO"), d.Estado}, {QStringLiteral("PCODCIDADE"), d.Cidade}}))
    return fim(recusaFornecedor(QStringLiteral("Código da cidade não cadastrado."), C::Cidade, true));

  // 9. Postal code: all 8 digits (blanks and the dash do not count).
  const int digitosCep = FSomenteNumeros(d.Cep).size();
  // Only digits are counted: "30130-0" has six and is refused as incomplete, while an empty mask
  // has none and is refused as blank.
  if (passo(C::Cep) && digitosCep == 0) return fim(recusaFornecedor(QStringLiteral("O CEP não pode ficar em branco."), C::Cep));
  if (passo(C::Cep) && digitosCep < 8) return fim(recusaFornecedor(QStringLiteral("Preencha todos os dígitos do CEP."), C::Cep));

  // 10. Person kind.
  if (passo(C::TipoPessoa) && d.TipoPessoa.isEmpty())
    return fim(recusaFornecedor(QStringLiteral("Tipo de pessoa não pode ficar em branco."), C::TipoPessoa));
  if (passo(C::TipoPessoa) && d.TipoPessoa != QLatin1String("F") && d.TipoPessoa != QLatin1String("J"))
    return fim(recusaFornecedor(QStringLiteral("Tipo de pessoa inválido."), C::TipoPessoa));

  // 11. CNPJ/CPF.
  const bool bloqueiaCgc = par.BloqCgcInvFor == QLatin1String("S");
  QString digitos;
  if (passo(C::CgcCpf) && d.CgcCpfHabilitado) {
    // Works on a copy without punctuation: "123.456.789-09" becomes the 11 characters
    // "12345678909". The sizes below and the duplicate search use this form, while d.CgcCpf keeps
    // its mask.
    digitos = d.CgcCpf;
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    digitos.remove(QLatin1Char('_')); // blanks of the edit mask
    const QString semBrancos = digitos.trimmed();
    if (!semBrancos.isEmpty()
        && ((d.TipoPessoa == QLatin1String("F") && digitos.size() <= 10)
            || (d.TipoPessoa == QLatin1String("J") && digitos.size() < 14)))
      return fim(recusaFornecedor(QStringLiteral("CNPJ/CPF incompleto."), C::CgcCpf));
    if (semBrancos.isEmpty()) {
      // A blank number is refused only when BloqCgcInvFor is "S"; otherwise it becomes a warning,
      // and emptying digitos makes the checks below skip it.
      if (bloqueiaCgc) return fim(recusaFornecedor(QStringLiteral("CNPJ/CPF não pode ficar em branco."), C::CgcCpf));
      avisos << QStringLiteral("Atenção: CNPJ/CPF não pode ficar em branco.");
      d.CgcCpf.clear();
      digitos.clear();
    }
    // The length overrides the person kind before validation: 14 digits typed under "F" turn it
    // into "J" and are checked as a CNPJ.
    if (digitos.size() == 11) d.TipoPessoa = QStringLiteral("F");
    else if (digitos.size() == 14) d.TipoPessoa = QStringLiteral("J");
    if (!digitos.isEmpty()) {
      const bool cpf = d.TipoPessoa == QLatin1String("F");
      if (!FValidaCpfCnpj(digitos, cpf ? QStringLiteral("F") : QStringLiteral("J"))) {
        const QString m = cpf ? QStringLiteral("CPF inválido.") : QStringLiteral("CNPJ inválido.");
        // An invalid number follows the same parameter as a blank one: it is refused under "S",
        // otherwise it adds a warning and the check goes on to the duplicate search.
        if (bloqueiaCgc) return fim(recusaFornecedor(m, C::CgcCpf, true));
        avisos << m;
      }
    }
    // The supplier's own code is excluded, so altering a record does not clash with its own
    // number. Other modes do not search for duplicates.
    if ((d.Modo == QLatin1String("I") || d.Modo == QLatin1String("A")) && !digitos.isEmpty()
        && existeLinhaFornecedor(conexao(),
                                 QStringLiteral("SELECT CGCCPF FROM FORNECE WHERE CGCCPF = :PCPFCGC And CODFORNEC <> :PCODFORN"),
                                 {{QStringLiteral("PCPFCGC"), digitos}, {QStringLiteral("PCODFORN"), d.Codigo}})) {
      // BloqueiaCpfCgc grades the duplicate: empty or "0" refuses under the information title, "1"
      // only warns and "2" refuses under the alert title.
      const QString& b = par.BloqueiaCpfCgc;
      if (b.isEmpty() || b == QLatin1String("0"))
        return fim(recusaFornecedor(d.TipoPessoa == QLatin1String("F") ? QStringLiteral("CPF já informado.")
                                                                         : QStringLiteral("CNPJ já informado."),
                                    C::CgcCpf, true, kTituloInformacao));
      if (b == QLatin1String("1")) avisos << QStringLiteral("CNPJ já informado.");
      else if (b == QLatin1String("2"))
        return fim(recusaFornecedor(QStringLiteral("CNPJ já informado."), C::CgcCpf, true));
    }
  }

  // The customer with the same CNPJ/CPF closes the CNPJ/CPF check.
  if (auto r = externo(11); !r.aprovado()) return fim(r);

  // 12. State registration.
  if (passo(C::InscEstadual)) {
    const bool bloqueiaIe = par.BloqIeInvFor == QLatin1String("S");
    // Any text containing "ISENTO" in capitals passes, and so does person kind "F", including one
    // that step 11 has just set from the length.
    if (!d.InscEstadual.contains(QLatin1String("ISENTO")) && d.TipoPessoa != QLatin1String("F")) {
      // A full check has already refused an empty state in step 7, so this branch serves the check
      // of this field alone. verificaEstado then refuses and points to the state field.
      if (d.Estado.isEmpty()) {
        if (auto r = verificaEstado(); !r.aprovado()) return fim(r);
      } else if (d.InscEstadual.isEmpty()) {
        if (bloqueiaIe)
          return fim(recusaFornecedor(QStringLiteral("Inscrição estadual não pode ficar em branco."), C::InscEstadual));
        avisos << QStringLiteral("Atenção: inscrição estadual está em branco.");
      } else if (!kEstadosFornecedor.contains(d.Estado)) {
        // A state can be registered in Estados and still be missing from the fixed list. The
        // registration and the city depend on the state, so all three are cleared together and the
        // refusal points to the state.
        d.InscEstadual.clear();
        d.Estado.clear();
        d.Cidade.clear();
        return fim(recusaFornecedor(QStringLiteral("Estado inválido favor verificar."), C::Estado));
      } else {
        // An 11-character MG registration gets two leading zeros to reach 13 before validation,
        // and the longer form stays in d.
        if (d.Estado == QLatin1String("MG") && d.InscEstadual.size() == 11) d.InscEstadual = FZeroEsquerda(d.InscEstadual, 13);
        if (!FValidaInscricaoEstadual(d.InscEstadual, d.Estado)) {
          const QString m = QStringLiteral("Inscrição estadual inválida para o estado.");
          // BloqIeInvFor "S" refuses an invalid registration; otherwise it stays as typed and adds
          // a warning.
          if (bloqueiaIe) return fim(recusaFornecedor(m, C::InscEstadual, true));
          avisos << m;
        }
      }
    }
  }

  // 13 to 15: accounting account, customer link, cash account.
  for (int passo : {13, 14, 15})
    if (auto r = externo(passo); !r.aprovado()) return fim(r);

  // 16. Legal nature, 1 to 7 (empty passes under "Ok").
  if (passo(C::TipoFornecedor) && !d.TipoFornecedor.isEmpty()) {
    // numero tells a failed conversion from a real value, so "2a" is refused as well as "0" and
    // "8".
    bool numero = false;
    const int valor = d.TipoFornecedor.toInt(&numero);
    if (!numero || valor > 7 || valor <= 0)
      return fim(recusaFornecedor(
        QStringLiteral("O \"tipo de fornecedor\" não pode ser maior que \"7\" e nem menor que \"0\". Favor verificar."),
        C::TipoFornecedor, true));
  }

  // 17. District.
  if (passo(C::Bairro) && d.Bairro.trimmed().isEmpty()) return fim(recusaFornecedor(QStringLiteral("O bairro é obrigatório."), C::Bairro));

  // 18. Per-branch accounts.
  if (auto r = externo(18); !r.aprovado()) return fim(r);

  // 19. Contacts: no name twice, whatever its case (not in consultation).
  if (passo(C::Contatos) && d.Modo != QLatin1String("C")) {
    // Names are compared in upper case, so "Ana" and "ANA" clash. Empty entries are skipped, or
    // two unused contact rows would count as duplicates.
    QStringList vistos;
    for (const QString& nome : d.Contatos) {
      if (nome.isEmpty()) continue;
      const QString chave = nome.toUpper();
      if (vistos.contains(chave))
        return fim(recusaFornecedor(QStringLiteral("Existem nomes de contatos duplicados."), C::Contatos));
      vistos << chave;
    }
  }

  // 20. E-mail.
  if (passo(C::Email) && !d.Email.trimmed().isEmpty() && !TFuncoesTexto::FValidaEmail(d.Email.trimmed()))
    return fim(recusaFornecedor(QStringLiteral("O e-mail informado não é válido ou possui caracteres especiais."), C::Email));

  // 21. Tax regime.
  if (auto r = externo(21); !r.aprovado()) return fim(r);

  // An approved result may still carry warnings for the caller to show.
  return fim(aprovadoFornecedor());
}

// CodFornecEmp picks the numbering: "M" gives an empty text because the user types the code, "S"
// numbers each branch separately and any other value uses one sequence for all. Under "S" a call
// also stores the new number in NFornece, so it is not a mere preview.
QString TFornecedorBO::ProximoCodigo(const TParametrosCadFornecedor& par, const QString& codEmpresa) const
{
  if (par.CodFornecEmp == QLatin1String("M")) return {};

  if (par.CodFornecEmp == QLatin1String("S")) {
    // Highest sequence of the branch among its codes whose last four
    // characters are a number; other codes of the branch do not count.
    const QVariant maior = valorFornecedor(
      conexao(),
      QStringLiteral("Select Max(Cast(Substring(CodFornec From 3 For 4) As Integer)) Ultimo\n"
                     "From Fornece\n"
                     "Where (CodFornec Like :PCodFornec)\n"
                     "  And (Substring(CodFornec From 3 For 4) Similar To '[0-9]{4}')"),
      {{QStringLiteral("PCodFornec"), codEmpresa + QLatin1Char('%')}});
    // Max returns null when the branch has no numeric code yet; the sequence then starts from 0.
    const int u = maior.isNull() ? 0 : maior.toInt();

    // A missing counter row must be told apart from a stored 0, since it decides between Insert
    // and Update below.
    bool temLinha = false;
    int n = 0;
    {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("Select CodFornec From NFornece Where CodEmpresa = :PCodEmpresa"));
      q.ParamByName(QStringLiteral("PCodEmpresa")).setValue(codEmpresa);
      q.Open();
      temLinha = !q.IsEmpty();
      if (temLinha) n = q.Fields(0).AsInteger();
    }
    // The larger of counter and highest code wins: counter 12 with highest 15 gives 16, counter 20
    // with highest 15 gives 21, and no row with no codes gives 1.
    const int proximo = (!temLinha || n < u) ? u + 1 : n + 1;
    // The sequence has four positions after the branch; 10000 would need a fifth, so numbering
    // stops before the counter is written.
    if (proximo > 9999)
      throw EErro(QStringLiteral("A numeração de fornecedores da filial %1 chegou ao limite de 9999 códigos.").arg(codEmpresa));

    // The counter is written before the supplier row exists; the caller inserts that row
    // afterwards.
    TConsulta q(conexao());
    if (temLinha)
      q.setSQL(QStringLiteral("Update NFornece Set CodEmpresa = :PCodEmpresa, CodFornec = :PCodFornec\n"
                              "Where CodEmpresa = :PCodEmpresaAnterior"));
    else
      q.setSQL(QStringLiteral("Insert Into NFornece (CodEmpresa, CodFornec) Values (:PCodEmpresa, :PCodFornec)"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setValue(codEmpresa);
    q.ParamByName(QStringLiteral("PCodFornec")).setValue(proximo);
    if (temLinha) q.ParamByName(QStringLiteral("PCodEmpresaAnterior")).setValue(codEmpresa);
    q.ExecSQL();
    // Branch "01" and number 16 give "010016". The query above reads the sequence from the third
    // character, so it relies on a branch code of two characters.
    return codEmpresa + FZeroEsquerda(QString::number(proximo), 4);
  }

  // One sequence for all: the highest numeric code plus one. Codes that are
  // not whole numbers (those beginning with "F" among them) do not count.
  const QVariant maior = valorFornecedor(conexao(),
                                         QStringLiteral("Select Max(Cast(Trim(CodFornec) As Integer)) Ultimo\n"
                                                        "From Fornece\n"
                                                        "Where (Trim(CodFornec) Similar To '[0-9]+')"),
                                         {});
  // A highest code of "000122" gives "000123"; with no numeric code the first is "000001".
  const int proximo = (maior.isNull() ? 0 : maior.toInt()) + 1;
  // A seventh digit would not fit the six-character code.
  if (proximo > 999999) throw EErro(QStringLiteral("A numeração de fornecedores chegou ao limite de 999999 códigos."));
  return FZeroEsquerda(QString::number(proximo), 6);
}

// Returns the code under which inserir succeeded. inserir must let the database's key violation
// escape as EBancoDados, because that exception is what triggers another attempt.
QString TFornecedorBO::IncluirComCodigo(const TParametrosCadFornecedor& par, const QString& codEmpresa,
                                        const QString& codigoDigitado, const std::function<void(const QString&)>& inserir,
                                        int tentativas) const
{
  // A typed code is tried once: replacing it would save the supplier under a number the user did
  // not choose, so a duplicate goes to the caller.
  if (par.CodFornecEmp == QLatin1String("M")) {
    inserir(codigoDigitado);
    return codigoDigitado;
  }
  // The loop has no end condition; it leaves by returning the code or by an exception. With
  // tentativas 3, the third key violation is rethrown unchanged.
  for (int tentativa = 1;; ++tentativa) {
    // The code is computed anew in each attempt. This call is outside the try, so reaching the
    // numbering limit ends the inclusion at once.
    const QString codigo = ProximoCodigo(par, codEmpresa);
    try {
      inserir(codigo);
      return codigo;
    } catch (const EBancoDados& e) {
      // Another workstation saved this code since it was read: the next
      // reading sees it, so the next code is free unless it happens again.
      if (!violacaoChaveFornecedor(e) || tentativa >= tentativas) throw;
    }
  }
}
