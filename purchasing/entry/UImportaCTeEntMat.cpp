/*
 * Takes a chosen CT-e file through the checks that can refuse it and, when none does, hands its
 * reader to the import window. PImportaCTe drives the flow: it builds the reader, tests the
 * recipient against the branch, looks for an entry already stored, asks about repeated supplier
 * registrations, proposes a number and calls the window. The database checks keep nothing between
 * calls. The shared state is the two callbacks held in function-local statics, so a window has to
 * be registered before an import can fill anything.
 */
#include "purchasing/entry/UImportaCTeEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UCidadesDao.h"
#include "core/sessao/UEstados.h"
#include "core/sessao/UEstadosDao.h"
#include "fiscal/cte/UImportaCTeFactory.h"
#include <QDir>
#include <QSet>

namespace entmat {

namespace {

QString icm_digitos(const QString& t)
{
  QString r;
  for (const QChar c : t)
    if (c.isDigit()) r += c;
  return r;
}

// An entry number without its leading zeros, as the proposals compare it.
QString icm_semZeros(const QString& numero)
{
  // "000123a" becomes "123A". The loop stops at the last character, so "000" becomes "0" and not
  // an empty text.
  QString t = numero.trimmed().toUpper();
  while (t.size() > 1 && t.startsWith(u'0')) t.remove(0, 1);
  return t;
}

TJanelaImportaCTe& icm_janela()
{
  // Built on the first call, so a registration made during static initialization already finds it.
  static TJanelaImportaCTe janela;
  return janela;
}

TDialogoChavesNFe& icm_dialogo()
{
  static TDialogoChavesNFe dialogo;
  return dialogo;
}

} // namespace

QString FDocumentoDestinatario(const TClassImportaCTe& leitor)
{
  const QString cnpj = leitor.FDestCNPJ().trimmed();
  return cnpj.isEmpty() ? leitor.FDestCPF().trimmed() : cnpj;
}

QString FDocumentoFormatado(const QString& d)
{
  if (d.isEmpty()) return {};
  if (d.size() == 14)
    return QStringLiteral("CNPJ %1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
  if (d.size() == 11) return QStringLiteral("CPF %1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
  // The size alone picks the label here: 12 characters are shown as CNPJ, 10 as CPF.
  return (d.size() > 11 ? QStringLiteral("CNPJ ") : QStringLiteral("CPF ")) + d;
}

// Compares the document with the branch's Cgc exactly as stored. An empty document never gives
// Sim, and a branch that is not found gives Nao.
TDestinatarioFilial FDestinatarioEhFilial(TConexaoBanco* cn, const QString& filial, const QString& documento)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select Cgc From Filiais Where CodEmpresa = :E"));
  q.ParamByName(QStringLiteral("E")).setAsString(FZeroEsquerda(filial, 2));
  q.Open();
  const QString cgc = q.IsEmpty() ? QString() : q.Fields(0).AsString();
  if (!documento.isEmpty() && cgc == documento) return TDestinatarioFilial::Sim;
  // Digits are counted so that punctuation does not matter: 11 of them are a CPF, and for such a
  // branch the user decides.
  if (icm_digitos(cgc).size() == 11) return TDestinatarioFilial::Perguntar;
  return TDestinatarioFilial::Nao;
}

// Unlike FFornecedoresAtivos, this takes inactive registrations too; the order by code makes the
// choice repeatable when several share the document.
QString FCodFornecPorCnpj(TConexaoBanco* cn, const QString& cnpj)
{
  QString limpo = cnpj;
  limpo.remove(u'.').remove(u'-').remove(u'/');
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select CodFornec, Nome From Fornece Where CgcCpf = :PCGCCPF Order By CodFornec"));
  q.ParamByName(QStringLiteral("PCGCCPF")).setAsString(limpo);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// All six fields have to match, so the same number under another key or series does not count as
// imported.
bool FCTeJaImportado(TConexaoBanco* cn, const QString& filial, const QString& fornecedor, const QString& chave,
                     const QString& modelo, const QString& serie, const QString& numero)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select First 1 1 From NfEntrCMat Where CodEmpresa = :E And CodFornec = :F And NumeroNf = :N "
                          "And Serie = :S And Modelo = :M And ChaveNFe = :C"));
  q.ParamByName(QStringLiteral("E")).setAsString(FZeroEsquerda(filial, 2));
  q.ParamByName(QStringLiteral("F")).setAsString(FZeroEsquerda(fornecedor, 6));
  q.ParamByName(QStringLiteral("N")).setAsString(FZeroEsquerda(numero, 9));
  q.ParamByName(QStringLiteral("S")).setAsString(serie);
  q.ParamByName(QStringLiteral("M")).setAsString(modelo);
  q.ParamByName(QStringLiteral("C")).setAsString(chave);
  q.Open();
  return !q.IsEmpty();
}

std::vector<TFornecedorCTe> FFornecedoresAtivos(TConexaoBanco* cn, const QString& cnpj)
{
  std::vector<TFornecedorCTe> r;
  if (cnpj.isEmpty()) return r;
  TConsulta q(cn);
  q.setSQL(QStringLiteral("Select CodFornec, Nome From Fornece Where CgcCpf = :C And Ativo = 'S' And CgcCpf <> '' "
                          "Order By CodFornec"));
  q.ParamByName(QStringLiteral("C")).setAsString(cnpj);
  q.Open();
  while (!q.Eof()) {
    r.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
    q.Next();
  }
  return r;
}

// For the CT-e "000123" the base is "123". With "000000123" and "123A" stored, the set holds "123"
// and "123A", and the result is "000123B": the CT-e's own zeros stay in the proposal and are
// ignored only in the comparison.
QString PProximoNumeroNota(TConexaoBanco* cn, const QString& numeroCTe, const QString& fornecedor, const QString& filial)
{
  const QString numero = numeroCTe.trimmed();
  const QString base = icm_semZeros(numero);
  QSet<QString> gravados;
  TConsulta q(cn);
  // Containing matches anywhere in the text, so "1234" also comes back for "123"; the set of whole
  // numbers decides.
  q.setSQL(QStringLiteral("Select NumeroNf From NfEntrCMat Where CodEmpresa = :E And CodFornec = :F "
                          "And NumeroNf Containing :N"));
  q.ParamByName(QStringLiteral("E")).setAsString(FZeroEsquerda(filial, 2));
  q.ParamByName(QStringLiteral("F")).setAsString(FZeroEsquerda(fornecedor, 6));
  q.ParamByName(QStringLiteral("N")).setAsString(base);
  q.Open();
  while (!q.Eof()) {
    gravados.insert(icm_semZeros(q.Fields(0).AsString()));
    q.Next();
  }
  if (!gravados.contains(base)) return numero;
  for (char letra = 'A'; letra <= 'Z'; ++letra)
    if (!gravados.contains(base + QLatin1Char(letra))) return numero + QLatin1Char(letra);
  return {};
}

void PRegistraJanelaImportaCTe(TJanelaImportaCTe janela) { icm_janela() = std::move(janela); }
bool FJanelaImportaCTeRegistrada() { return bool(icm_janela()); }
const TJanelaImportaCTe& FJanelaImportaCTe() { return icm_janela(); }
void PRegistraDialogoChavesNFe(TDialogoChavesNFe dialogo) { icm_dialogo() = std::move(dialogo); }
bool FDialogoChavesNFeRegistrado() { return bool(icm_dialogo()); }
const TDialogoChavesNFe& FDialogoChavesNFe() { return icm_dialogo(); }

// A refusal leaves numeroNf empty. focaNumero follows a file the factory rejects; limpaNumero
// follows a refused recipient or a repeated CT-e.
TResultadoLancamentoCTe PImportaCTe(TConexaoBanco* cn, const TLancamentoCTe& l)
{
  TResultadoLancamentoCTe r;
  if (l.arquivo.isEmpty()) return r;
  try {
    TImportaCTeFactory fabrica;
    r.leitor = fabrica.FCriaImportaCTe(cn, l.arquivo, l.pasta, l.filial);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    r.focaNumero = true;
    return r;
  }
  const TClassImportaCTe& leitor = *r.leitor;

  const QString documento = FDocumentoDestinatario(leitor);
  // In the CT-e layout 3 names the recipient as the taker of the service, so only then must its
  // document be the branch's. Text that is not a number converts to 0 and skips the check.
  if (leitor.FTomador().trimmed().toInt() == 3) {
    bool aceita = false;
    switch (FDestinatarioEhFilial(cn, l.filial, documento)) {
    case TDestinatarioFilial::Sim: aceita = true; break;
    case TDestinatarioFilial::Perguntar:
      aceita = TMessageUtil::FConfirmacao(QStringLiteral("A nota fiscal informada foi emitida para o CNPJ: ") + documento +
                                          QString::fromUtf8(" que difere do CPF da filial logada.") + u'\r' +
                                          QString::fromUtf8("Deseja prosseguir com a importação da nota?"));
      break;
    case TDestinatarioFilial::Nao: break;
    }
    if (!aceita) {
      if (!documento.isEmpty())
        TMessageUtil::FAlerta(QStringLiteral("A nota fiscal sendo importada foi emitida para ") + leitor.FDestXNome() + u',' +
                              u'\r' + QStringLiteral("com ") + FDocumentoFormatado(documento) + u'.' + u'\r' +
                              QString::fromUtf8("Esta importação não será efetuada, pois esta nota foi emitida para outra filial."));
      else
        TMessageUtil::FAlerta(QString::fromUtf8("O CNPJ do destinatário desta nota está vazio.\rNão será possível importá-la."));
      r.limpaNumero = true;
      return r;
    }
  }

  const QString fornecedor = FCodFornecPorCnpj(cn, leitor.FEmitCNPJ());
  if (!fornecedor.isEmpty() &&
      FCTeJaImportado(cn, l.filial, fornecedor, leitor.FProtChCTe(), leitor.FIdeMod(), leitor.FIdeSerie(), leitor.FIdeNCT())) {
    TMessageUtil::FAlerta(QString::fromUtf8("XML já importado."));
    r.limpaNumero = true;
    return r;
  }

  // In code order, so front() is the supplier the question names. Answering no returns without
  // flags, and the number field stays as it was.
  const auto ativos = FFornecedoresAtivos(cn, leitor.FEmitCNPJ());
  if (ativos.size() >= 2 &&
      !TMessageUtil::FConfirmacao(QString::fromUtf8("Existe mais de um cadastro ativo para esse fornecedor! Será\rutilizado o fornecedor ") +
                                  ativos.front().codigo + QStringLiteral(" - ") + ativos.front().nome + u'.' + u'\r' +
                                  QStringLiteral("Deseja continuar?") + u'\r' +
                                  QString::fromUtf8("(Se não, acesse o menu Cadastro->Fornecedores e deixe ativo apenas") +
                                  u'\r' + QString::fromUtf8("o fornecedor desejado para a operação.)")))
    return r;

  TDadosImportaCTe dados;
  dados.numeroProposto = PProximoNumeroNota(cn, leitor.FIdeNCT(), fornecedor, l.filial);
  dados.arquivo = QDir(l.pasta).filePath(l.arquivo);
  // Borrowed: r.leitor keeps the ownership and goes back to the caller with the result, so the
  // reader outlives the window's call.
  dados.leitor = r.leitor.get();
  dados.descricaoOperacao = l.descricaoOperacao;
  dados.codOper = l.codOper;
  dados.conexao = cn;
  // Calling an empty std::function would throw; without a window the result equals that of an
  // import that filled nothing.
  if (FJanelaImportaCTeRegistrada()) r.numeroNf = FJanelaImportaCTe()(dados);
  return r;
}

} // namespace entmat
