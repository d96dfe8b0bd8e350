/*
 * Copies chosen accounts of one branch into others inside a single transaction. FClonaContas reads
 * the source rows afresh, checks each destination's mask and parent accounts, and gathers the new
 * records in one list. Only after every destination has passed is that list handed to TContactDao,
 * and any exception cancels the transaction and goes on to the caller.
 */
#include "registers/planocontas/UClonagemContasBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "registers/planocontas/UContactDao.h"
#include "registers/planocontas/UPlanoContasBO.h"
#include <QSet>

// A null connection falls back to the shared one from TConexao.
TClonagemContasBO::TClonagemContasBO(TConexaoBanco* conexao)
  : FConexao(conexao ? conexao : TConexao::get()->getConexao())
{
}

// The code is compared as given, so callers pad it first: "1" does not find branch "01".
bool TClonagemContasBO::FFilialAtiva(const QString& codEmpresa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Select Codempresa From Filiais Where Codempresa = :CodEmp and Filialativa = 'S'"));
  q.ParamByName(QStringLiteral("CodEmp")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty();
}

namespace {

struct TPcContaOrigem {
  int contaRedu = 0;
  QString contaAnal, descricao, natLancamentos, natSaldo, analSint, contaRef, codAlterData;
  int grau = 0;
};

QString pcTextoDe(TConsulta& q, const char* campo)
{
  // A column absent from the result gives empty text, the same as a blank one.
  const TCampo* c = q.FindField(QString::fromLatin1(campo));
  return c ? c->AsString().trimmed() : QString();
}

// The code of the parent account: the parent prefix followed by the rest of
// the code with every digit turned into "#" (1.2.03.004. gives 1.2.03.###.).
QString pcContaPai(const QString& codigo, const QString& prefixo)
{
  // Only digits change, so separators stay in place and the result has the length of the full
  // code, as needed to compare it with stored codes.
  QString resto = codigo.mid(prefixo.size());
  for (QChar& c : resto)
    if (c.isDigit()) c = u'#';
  return prefixo + resto;
}

} // namespace

int TClonagemContasBO::FClonaContas(const QString& origem, const QList<int>& contasRedu, const QStringList& destinos)
{
  TConexao* cn = TConexao::get();
  cn->iniciarTransacao(1, FConexao);
  try {
    // The chosen accounts as the source holds them now.
    QList<TPcContaOrigem> contas;
    {
      TConsulta q(FConexao);
      q.setSQL(QStringLiteral("Select * From Contact Where Contaredu = :PContaRedu and Codempresa = :CodEmp"));
      for (int redu : contasRedu) {
        q.ParamByName(QStringLiteral("PContaRedu")).setAsInteger(redu);
        q.ParamByName(QStringLiteral("CodEmp")).setAsString(origem);
        q.Open();
        // The grid may be older than the table, so a row that has vanished or changed branch stops
        // the whole copy rather than being skipped.
        if (q.IsEmpty())
          throw EErro(QStringLiteral("A conta reduzida %1 não pertence mais à filial de origem %2: outro usuário a "
                                     "alterou ou excluiu. Nenhuma conta foi clonada.")
                        .arg(redu)
                        .arg(origem));
        TPcContaOrigem c;
        c.contaRedu = redu;
        c.contaAnal = pcTextoDe(q, "CONTAANAL");
        c.descricao = pcTextoDe(q, "DESCRICAO");
        c.natLancamentos = pcTextoDe(q, "NATLANCAMENTOS");
        c.natSaldo = pcTextoDe(q, "NATSALDO");
        c.analSint = pcTextoDe(q, "ANALSINT");
        c.grau = q.FieldByName(QStringLiteral("GRAU")).AsInteger();
        c.contaRef = pcTextoDe(q, "CONTAREF");
        c.codAlterData = pcTextoDe(q, "CODALTERDATA");
        contas << c;
      }
    }

    TContactDao dao(FConexao);
    // One counter runs through all destinations. If the highest reduced code is 500, two accounts
    // copied to two branches get 501 to 504. The records are inserted only at the end, so asking
    // the table again per branch would repeat numbers.
    int proxima = dao.MaiorContaRedu() + 1;
    TColContact novas;
    for (const QString& destino : destinos) {
      if (destino == origem) continue;
      TConsulta m(FConexao);
      m.setSQL(QStringLiteral("Select MascaraCtb From Filiais Where Codempresa = :CodEmp"));
      m.ParamByName(QStringLiteral("CodEmp")).setAsString(destino);
      m.Open();
      const QString mascara = m.IsEmpty() ? QString() : m.Fields(0).AsString().trimmed();

      // Holds the codes the destination already has and, as the loop below goes on, those it is
      // about to receive. The same code chosen twice is therefore added once.
      QSet<QString> codigos;
      TConsulta q(FConexao);
      q.setSQL(QStringLiteral("Select Contact.Contaanal, Contact.Codempresa    From Contact Where Contact.Codempresa = :CodEmp "));
      q.ParamByName(QStringLiteral("CodEmp")).setAsString(destino);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) codigos.insert(q.Fields(0).AsString().trimmed());

      // Points into contas, which must not grow or shrink from here on.
      QList<const TPcContaOrigem*> inseridas;
      for (const TPcContaOrigem& c : contas) {
        // Tested before the mask, so an account the branch already has is passed over without
        // raising a mask error.
        if (codigos.contains(c.contaAnal)) continue;
        if (!FContaSegueMascara(c.contaAnal, mascara))
          throw EErro(QStringLiteral("A conta %1 não segue a máscara contábil da filial %2 (\"%3\"). Nenhuma conta foi "
                                     "clonada.")
                        .arg(c.contaAnal, destino, mascara));
        codigos.insert(c.contaAnal);
        inseridas << &c;
      }
      // Parents are looked for among the destination's accounts and the ones
      // this copy gives it, whatever order they were chosen in.
      for (const TPcContaOrigem* c : inseridas) {
        // An empty prefix means there is no parent to require. For the others this second pass is
        // needed: checking in the first one would reject a child chosen before its parent.
        const QString pai = FPrefixoContaPai(c->contaAnal);
        if (!pai.isEmpty() && !codigos.contains(pcContaPai(c->contaAnal, pai)))
          throw EErro(QStringLiteral("A conta %1 não pode ser clonada para a filial %2: a conta de nível superior %3 "
                                     "não existe nessa filial nem foi selecionada. Nenhuma conta foi clonada.")
                        .arg(c->contaAnal, destino, pcContaPai(c->contaAnal, pai)));
        auto conta = std::make_unique<TContact>();
        conta->Contaredu = proxima++;
        conta->Contaanal = c->contaAnal;
        conta->Codempresa = destino;
        conta->Descricao = c->descricao;
        conta->Natlancamentos = c->natLancamentos;
        conta->Natsaldo = c->natSaldo;
        conta->Analsint = c->analSint;
        conta->Grau = c->grau;
        conta->Contaref = c->contaRef;
        conta->Codalterdata = c->codAlterData;
        novas.Add(std::move(conta));
      }
    }
    try {
      // A false result and an EErro from the insert end in the same handler, which adds the
      // exception's class name on a second line.
      if (!dao.InserirLista(novas)) throw EErro(QStringLiteral("Nenhuma conta foi clonada."));
    } catch (const EErro& e) {
      throw EErro(e.mensagem() + QStringLiteral("\n") + e.nomeClasse());
    }
    cn->confirmarTransacao(1, FConexao);
    return novas.Count();
  } catch (...) {
    // Reached from every throw above, including the checks made before anything is inserted.
    cn->cancelarTransacao(1, FConexao);
    throw;
  }
}
